/*
 * Fills one reward track of a roadmap row and runs its claim. Init first wipes whatever the
 * recycled row showed before, then builds the banner and asks road_map rules for the state, which
 * picks the lock, the amounts, the claim button or a dimmed label. A tap on the claim button goes
 * through OnClaim, which stores the payment, moves the track to its claimed look and later asks
 * RoadMapPanel to fly the coins. The free track also drives the row's trophy point through
 * element_. Awake must have found the named nodes before Init, since the state branches use
 * several without a null check.
 */
#include "progression/road_map_element_part.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "progression/daily_calls.h"
#include "progression/progression_keys.h"
#include "progression/road_map_calls.h"
#include "progression/road_map_controller.h"
#include "progression/road_map_element.h"
#include "progression/road_map_panel.h"
#include "progression/road_map_rules.h"
#include "progression/tool_tips.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"

namespace glim {

namespace {

// The flights leave this long after the claim.
constexpr double kFlightDelay = 0.3;
// White at half alpha. SetDimmed assigns it outright rather than multiplying, so a tint set
// elsewhere on those nodes is lost.
const eng::Color kDimmed{1.0f, 1.0f, 1.0f, 0.5f};
constexpr eng::Vec2 kBannerPosition{0.0f, 38.0f};
constexpr eng::Vec2 kBannerSize{165.0f, 110.0f};

std::string BannerPicture(const std::string& key) {
    return "builtin/ui/roadmap/" + key + ".png";
}

// Colours the node's own image and text, whichever of them exists; children keep their colour.
void SetColorOf(eng::Node* n, eng::Color c) {
    if (auto* image = n->GetComponent<eng::Image>()) image->color = c;
    if (auto* text = n->GetComponent<eng::Text>()) text->color = c;
}

// Walks the whole subtree, so it also reaches pictures nested under the node.
void SetColorBelow(eng::Node* n, eng::Color c) {
    SetColorOf(n, c);
    for (const auto& child : n->children()) SetColorBelow(child.get(), c);
}

// The sub-reward of a currency, if the track gives it.
const SubReward* Find(const std::vector<SubReward>& rewards, road_map::Currency currency) {
    // The first match wins. The pointer refers into `rewards`, so it must not outlive that vector.
    for (const SubReward& r : rewards) {
        if (road_map::CurrencyOf(r) == currency) return &r;
    }
    return nullptr;
}

}  // namespace

void RoadMapElementPart::Awake() {
    eng::Node* root = node();
    txtName = eng::FindNamed(root, "txtName");
    objReward1 = eng::FindNamed(root, "objReward1");
    objReward2 = eng::FindNamed(root, "objReward2");
    objTextClaimed = eng::FindNamed(root, "objTextClaimed");
    btnClaim = eng::FindNamed(root, "btnClaim");
    objHand = eng::FindNamed(root, "objHand");
    objLock = eng::FindNamed(root, "objLock");
    txtTooltip = eng::FindNamed(root, "txtTooltip");
    // Added only when the layout has not already put one there, so the tooltip never carries two.
    if (txtTooltip && txtTooltip->GetComponent<ToolTips>() == nullptr) {
        txtTooltip->AddComponent<ToolTips>();
    }
    // The VIP track is drawn in the VIP colours.
    if (!isFree) {
        // isFree is fixed by the constructor, so the card picture can be chosen once here and
        // survives each later Init.
        if (auto* image = root->GetComponent<eng::Image>()) {
            image->sprite = eng::SpriteCache::Default().Get("builtin/ui/roadmap/card_vip.png");
        }
    }
    // Connected once for the life of the part. ShowTooltip checks the current claim key at tap
    // time, so rebinding the row needs no new connection.
    cardClick_ = eng::OnClick(root, [this] { ShowTooltip(); });
}

// Returns the track to a blank state before new data is bound. Anything a state branch of Init or
// Passed switches on must be switched off here, or a recycled row would show the previous level's
// lock, button or label.
void RoadMapElementPart::ResetPart() {
    // Dropped before SetDimmed runs, so the recolouring below does not walk a banner that is going
    // away.
    if (objInstantiate != nullptr) {
        objInstantiate->Destroy();
        objInstantiate = nullptr;
    }
    // The old handler carries the previous level's rewards and claim key, so it must not stay on
    // the button.
    claimClick_.Disconnect();
    SetDimmed(false);
    for (eng::Node* n : {objReward1, objReward2, objTextClaimed, btnClaim, objHand, objLock}) {
        if (n) n->SetActive(false);
    }
    if (txtName) {
        // The claimable state hides the caption, so it has to be brought back for the next
        // binding.
        txtName->SetActive(true);
        SetColorOf(txtName, eng::Color::White());
    }
    if (txtTooltip) txtTooltip->SetActive(false);
    rewards_.clear();
    // An empty key also turns the tooltip off until Init binds a track again.
    claimKey_.clear();
}

// Colours the card, the whole banner subtree and the caption. The lock, the amounts and the
// "Claimed" label are not passed to it, so they keep full strength on a dimmed card.
void RoadMapElementPart::SetDimmed(bool dimmed) {
    const eng::Color c = dimmed ? kDimmed : eng::Color::White();
    SetColorOf(node(), c);
    if (objInstantiate) SetColorBelow(objInstantiate, c);
    if (txtName) SetColorOf(txtName, c);
}

// Binds the track in a fixed order: reset, visibility, banner and caption, then state. Without a
// RoadMapController the banner, caption and tooltip text are still set, but no state is shown.
void RoadMapElementPart::Init(const RoadMapPrize& data, const std::string& banner,
                              const std::string& name, const std::vector<SubReward>& subRewards) {
    ResetPart();
    const road_map::Track track{&data, isFree};
    const road_map::TrackKind kind = road_map::KindOf(track);
    // 1. An unknown banner key hides the track.
    node()->SetActive(kind != road_map::TrackKind::Hidden);
    if (kind == road_map::TrackKind::Hidden) return;
    // 2. Caption, banner picture (the first child), claim key, tooltip.
    eng::SetLabel(txtName, name);
    objInstantiate = node()->CreateUIChild("banner", 0);
    objInstantiate->SetAnchoredPosition(kBannerPosition);
    objInstantiate->SetSizeDelta(kBannerSize);
    auto* picture = objInstantiate->AddComponent<eng::Image>();
    picture->sprite = eng::SpriteCache::Default().Get(BannerPicture(banner));
    picture->preserveAspect = true;
    // The banner takes no taps itself, so they are left for the card's tooltip click.
    picture->raycastTarget = false;
    claimKey_ = track.claimKey();
    rewards_ = subRewards;
    if (txtTooltip) eng::SetLabel(txtTooltip, track.tooltip());

    RoadMapController* controller = RoadMapController::instance;
    if (controller == nullptr) return;
    const int trophies = controller->Trophies();
    // The state is worked out afresh from trophies, VIP status and stored preferences at each
    // binding; nothing is remembered in the part.
    switch (road_map::StateOf(track, trophies, controller->IsVip(), controller->prefs())) {
        case road_map::TrackState::Hidden:
            break;
        case road_map::TrackState::Locked:
            // 3. The lock with the amounts the track will give.
            objLock->SetActive(true);
            ShowRewardContent(subRewards);
            break;
        case road_map::TrackState::Unlocked:
        case road_map::TrackState::CityPlayed:
            Passed(kUnlocked);
            break;
        case road_map::TrackState::CityPending:
            // 5. The row's city announcement plays (once per level, whatever rebinds it).
            ShowRewardContent(subRewards);
            // The amounts stay up undimmed while the announcement runs; UnlockCityDone later
            // replaces them with the "Unlocked" look.
            controller->StartCityUnlock(data);
            break;
        case road_map::TrackState::Claimed:
            Passed(kClaimed);
            break;
        case road_map::TrackState::Claimable: {
            // 6. The claim button, the tutorial hand, the amounts.
            btnClaim->SetActive(true);
            // The handler keeps its own copies because ResetPart clears rewards_ and claimKey_
            // when the row is rebound.
            const std::vector<SubReward> rewards = subRewards;
            const std::string key = claimKey_;
            claimClick_ = eng::OnClick(btnClaim, [this, rewards, key] { OnClaim(rewards, key); });
            RoadMapPanel* panel = RoadMapPanel::instance;
            // isShowHandTut lets a single hand appear per opening: the first claimable track bound
            // takes it, and RoadMapPanel::Show clears the flag again.
            if (panel != nullptr && !panel->isShowHandTut && road_map_calls::IsTutRoadmap()) {
                objHand->SetActive(true);
                panel->isShowHandTut = true;
            }
            txtName->SetActive(false);
            ShowRewardContent(subRewards);
            // Reaching the level passes the trophy point even while the reward is unclaimed; the
            // VIP track leaves the point alone.
            if (isFree) element_.PassPoint();
            break;
        }
    }
}

// Pays first and animates afterwards, so closing the panel mid-flight loses only the animation.
// When Claim reports nothing paid, the events and flights are skipped, yet the track still takes
// the claimed look.
void RoadMapElementPart::OnClaim(const std::vector<SubReward>& subRewards,
                                 const std::string& claimRoadmapLevel) {
    RoadMapController* controller = RoadMapController::instance;
    if (controller == nullptr) return;
    claimClick_.Disconnect();
    RoadMapPanel* panel = RoadMapPanel::instance;
    // Starts the counters sliding now: the slide takes 0.2 s and the coins leave after 0.3 s, so
    // the counters are in place first.
    if (panel != nullptr) panel->ShowCurrency();
    // Credited now, with the claim key in the same stored step; the flights only show it.
    const auto paid = controller->claims().Claim(claimRoadmapLevel, subRewards, false);
    if (paid) {
        for (const SubReward& reward : subRewards) {
            const road_map::Currency currency = road_map::CurrencyOf(reward);
            // A reward that is not gem or cash, or has no positive amount, is neither logged here
            // nor flown below.
            if (currency == road_map::Currency::None || reward.value <= 0) continue;
            const char* name = currency == road_map::Currency::Gem ? val::gem : val::cash;
            daily_calls::LogSource(name, placement::roadmap_reward, reward.value);
            daily_calls::LogEvent(ev::roadmap_claim, {TrackingParameter(param::reward_type, name)});
        }
    }
    btnClaim->SetActive(false);
    objHand->SetActive(false);
    objReward1->SetActive(false);
    objReward2->SetActive(false);
    Passed(kClaimed);
    // Runs after the claim is stored, so the dot is refreshed from the new state.
    controller->SetDotRoadmap();
    road_map_calls::ClearTutRoadmap();
    if (!paid || panel == nullptr) return;

    // The coins fly from the track's amounts into the panel's counters.
    eng::Node* from = subRewards.size() > 1 ? objReward2 : objReward1;
    eng::NodeRef fromRef = from->Ref();
    // The timer sits on the panel's node, so recycling this row does not cancel it. The callback
    // does not capture the part, looks the panel up again, and hands over a NodeRef result that
    // FlyCurrency ignores when null.
    panel->node()->After(kFlightDelay, [subRewards, fromRef] {
        RoadMapPanel* shown = RoadMapPanel::instance;
        if (shown == nullptr) return;
        for (const SubReward& reward : subRewards) {
            const road_map::Currency currency = road_map::CurrencyOf(reward);
            if (currency == road_map::Currency::None || reward.value <= 0) continue;
            shown->FlyCurrency(fromRef.get(),
                               currency == road_map::Currency::Gem ? progression_keys::kHard
                                                                   : progression_keys::kSoft,
                               reward.value);
            daily_calls::PlaySound(SoundController::claim_gem);
        }
    });
}

// Shared ending for claimed and unlocked tracks. It does not hide the amounts or the claim button,
// so callers coming from those states do that first.
void RoadMapElementPart::Passed(const std::string& label) {
    objTextClaimed->SetActive(true);
    eng::SetLabel(objTextClaimed, label);
    SetDimmed(true);
    if (isFree) element_.PassPoint();
}

void RoadMapElementPart::ShowRewardContent(const std::vector<SubReward>& subRewards) {
    FillRewardDisplays(objReward1, objReward2, subRewards, "+");
}

// Both displays start hidden, so an empty list, three or more rewards, or a node with too few
// children shows nothing. For example, a single gem reward of 50 with prefix "+" turns on `one`,
// shows child 0, hides child 1 and writes "+50" into child 0's second child.
void RoadMapElementPart::FillRewardDisplays(eng::Node* one, eng::Node* two,
                                            const std::vector<SubReward>& subRewards,
                                            const std::string& prefix) {
    if (one) one->SetActive(false);
    if (two) two->SetActive(false);
    auto amount = [&prefix](const SubReward* r) { return prefix + std::to_string(r->value); };
    if (subRewards.size() == 1 && one != nullptr && one->ChildCount() >= 2) {
        const SubReward& reward = subRewards.front();
        const road_map::Currency currency = road_map::CurrencyOf(reward);
        // Another kind is shown as nothing.
        if (currency == road_map::Currency::None) return;
        one->SetActive(true);
        eng::Node* gem = one->Child(0);
        eng::Node* cash = one->Child(1);
        gem->SetActive(currency == road_map::Currency::Gem);
        cash->SetActive(currency == road_map::Currency::Cash);
        eng::Node* slot = currency == road_map::Currency::Gem ? gem : cash;
        if (slot->ChildCount() >= 2) eng::SetLabel(slot->Child(1), amount(&reward));
    } else if (subRewards.size() == 2 && two != nullptr && two->ChildCount() >= 4) {
        const SubReward* gem = Find(subRewards, road_map::Currency::Gem);
        const SubReward* cash = Find(subRewards, road_map::Currency::Cash);
        two->SetActive(true);
        // A currency missing from the pair gets a blank amount, which also clears text left by an
        // earlier row.
        eng::SetLabel(two->Child(1), gem ? amount(gem) : std::string());
        eng::SetLabel(two->Child(3), cash ? amount(cash) : std::string());
    }
}

void RoadMapElementPart::UnlockCityDone() {
    objReward1->SetActive(false);
    objReward2->SetActive(false);
    Passed(kUnlocked);
}

void RoadMapElementPart::ShowTooltip() {
    // The key is empty until Init has bound a visible track, so a blank card does not open a
    // tooltip.
    if (txtTooltip == nullptr || claimKey_.empty()) return;
    txtTooltip->SetActive(true);
    if (auto* tips = txtTooltip->GetComponent<ToolTips>()) tips->Init();
}

}  // namespace glim
