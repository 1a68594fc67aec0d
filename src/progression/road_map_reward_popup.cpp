/*
 * Announces the prize of a newly reached roadmap level, picked by its free banner key. Awake
 * prepares the popups and registers InitRewardPopup in VerdictHooks, which is how other code
 * starts an announcement. InitRewardPopup opens one popup and logs it, or, when the prize has no
 * popup, goes straight to ShowBottomButton. Closing a popup by its button leads to that same step,
 * while a tap beside the card takes a separate path through the result screen's trophy animation.
 */
#include "progression/road_map_reward_popup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "competition/popup_result.h"
#include "competition/trophy_anim.h"
#include "competition/verdict_hooks.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "match/new_item_popup.h"
#include "platform/preferences.h"
#include "progression/daily_calls.h"
#include "progression/progression_keys.h"
#include "progression/road_map_calls.h"
#include "progression/road_map_rules.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"

namespace glim {

namespace {

// The new items show where the other announcements do (their canvases are order 300).
constexpr int kNewItemsOrder = 300;
// The distance between two avatar slots.
constexpr float kSlotPitch = 150.0f;

void LogClaim(const char* rewardType) {
    daily_calls::LogEvent(ev::roadmap_claim, {TrackingParameter(param::reward_type, rewardType)});
}

}  // namespace

RoadMapRewardPopup* RoadMapRewardPopup::instance = nullptr;

RoadMapRewardPopup::~RoadMapRewardPopup() {
    // Only the registered popup clears the hook. The hook captures this object, so it must not
    // outlive it, and a spare instance must not wipe the active one's hook.
    if (instance != this) return;
    instance = nullptr;
    VerdictHooks::Get().showRoadmapPrize = nullptr;
}

void RoadMapRewardPopup::Awake() {
    // The first instance owns the hook; a later one still builds its popups but is not reached
    // through it.
    if (instance == nullptr) {
        instance = this;
        VerdictHooks::Get().showRoadmapPrize = [this](const RoadMapPrize& prize) {
            InitRewardPopup(prize);
        };
    }
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popupAvatar_ = eng::FindNamed(root, "popupAvatar");
    popupSpin_ = eng::FindNamed(root, "popupSpin");
    popupTool_ = eng::FindNamed(root, "popupTool");
    for (size_t i = 0; i < avatarSlots_.size(); ++i) {
        avatarSlots_[i] = eng::FindNamed(root, "avatarSlot" + std::to_string(i));
    }
    for (auto [popup, submit] :
         {std::pair{popupAvatar_, "btnSubmitAvatar"}, std::pair{popupSpin_, "btnSubmitSpin"},
          std::pair{popupTool_, "btnSubmitTool"}}) {
        // The popups stay hidden until a prize opens one of them.
        popup->SetActive(false);
        eng::Node* shown = popup;
        clicks_ +=
            eng::OnClick(eng::FindNamed(root, submit), [this, shown] { SubmitOnClick(shown); });
        // A tap beside the card skips the announcement.
        clicks_ += eng::OnClick(popup, [this, shown] { ForceSubmitOnClick(shown); });
    }
    newItemPopup_ = road_map_calls::AddNewItemPopup(root, services_, kNewItemsOrder);
    // The new-item popup closes itself elsewhere; this extra click only carries the flow on to the
    // bottom button.
    clicks_ += eng::OnClick(eng::FindNamed(newItemPopup_->node(), "btnCloseNewItem"),
                            [this] { ShowBottomButton(); });
}

// Tests the banner key from the special prizes to the categories, and the first match ends the
// call. Only banner_free is read, so the VIP prize of the level is not announced here.
void RoadMapRewardPopup::InitRewardPopup(const RoadMapPrize& data) {
    const std::string& banner = data.banner_free;
    plat::Preferences* prefs = services_.preferences;
    if (banner == "UNLOCK_ITEMS") {
        // The popup comes up and fills as the topics are read; closing it goes on.
        newItemPopup_->InitPopupNewItem(prefs ? prefs->GetInt(GameManager::WIN_COUNT, 0) : 0);
        newItemPopup_->ShowPopupNewItem();
        LogClaim(val::unlock_items);
        return;
    }
    if (banner == "UNLOCK_AVATAR") {
        // The slots are filled before the popup opens, so it does not appear with the previous
        // level's pictures.
        ShowAvatars(data.level);
        Open(popupAvatar_);
        LogClaim(val::unlock_avatar);
        return;
    }
    if (banner == "UNLOCK_DAILYSPIN") {
        Open(popupSpin_);
        LogClaim(val::unlock_spin);
        // Stored so that the daily spin tutorial can be shown later, after this popup is gone.
        if (prefs) prefs->SetBool(progression_keys::kDailySpinTutShow, true);
        return;
    }
    // kCategories links a banner key to the name and picture used below; a key that is not in it
    // falls through to the city check.
    const auto* category = std::find_if(kCategories.begin(), kCategories.end(),
                                        [&](const Category& c) { return banner == c.banner; });
    if (category != kCategories.end()) {
        eng::SetLabel(eng::FindNamed(popupTool_, "toolText"),
                      std::string(category->name) + " unlocked");
        if (auto* image = eng::FindNamed(popupTool_, "toolPicture")->GetComponent<eng::Image>()) {
            image->sprite = eng::SpriteCache::Default().Get(std::string("builtin/ui/category/") +
                                                            category->picture + ".png");
        }
        Open(popupTool_);
        LogClaim(val::unlock_type);
        return;
    }
    // A city plays its unlock on the next home screen; the rest only go on.
    if (road_map::IsCityBanner(banner) && prefs) {
        prefs->SetBool(progression_keys::kIsUnlockNewCity, true);
    }
    ShowBottomButton();
}

// Shows the avatars whose unlock level equals `level` exactly. Matches beyond the number of slots
// are left out, and without a GameManager no slot is shown.
void RoadMapRewardPopup::ShowAvatars(int level) {
    GameManager* gm = GameManager::instance;
    std::vector<Picture> unlocked;
    if (gm != nullptr) {
        // The two lists are read in step by index, so the shorter one sets the limit.
        const size_t count = std::min(gm->levelUnlock.size(), gm->sampleAvatars.size());
        for (size_t i = 0; i < count && unlocked.size() < avatarSlots_.size(); ++i) {
            if (gm->levelUnlock[i] == level) unlocked.push_back(gm->sampleAvatars[i]);
        }
    }
    // The shown slots stand side by side in the middle.
    const float middle = (static_cast<float>(unlocked.size()) - 1.0f) / 2.0f;
    for (size_t slot = 0; slot < avatarSlots_.size(); ++slot) {
        eng::Node* n = avatarSlots_[slot];
        n->SetActive(slot < unlocked.size());
        // Unused slots are only hidden; their old picture and position are replaced when they are
        // next needed.
        if (slot >= unlocked.size()) continue;
        n->SetAnchoredPosition(
            {(static_cast<float>(slot) - middle) * kSlotPitch, n->anchoredPosition().y});
        if (auto* image = n->GetComponent<eng::Image>()) image->sprite = unlocked[slot];
    }
}

void RoadMapRewardPopup::Open(eng::Node* popup) {
    daily_calls::PlaySound(SoundController::open_popup);
    eng::ShowPanel(popup);
}

void RoadMapRewardPopup::SubmitOnClick(eng::Node* popup) {
    daily_calls::PlaySound(SoundController::close_popup);
    eng::ClosePanel(popup);
    ShowBottomButton();
}

// Hides the popup at once, without the close sound or animation. It does not call ShowBottomButton
// itself; instead it marks the reward as played on the result screen's trophy animation.
void RoadMapRewardPopup::ForceSubmitOnClick(eng::Node* popup) {
    // An opening animation may still be running, and it must not go on changing a popup that is
    // now hidden.
    popup->KillTweens();
    popup->SetActive(false);
    PopupResult* result = PopupResult::instance;
    if (result != nullptr && result->trophy != nullptr) {
        result->trophy->isPlayedCollectReward = true;
    } else {
        road_map_calls::Skipped("TrophyAnim.isPlayedCollectReward");
    }
}

// The common way onward after an announcement. The hook may be unset, in which case the step is
// reported through Skipped instead of calling an empty function.
void RoadMapRewardPopup::ShowBottomButton() {
    if (const auto& show = VerdictHooks::Get().showBottomButton) {
        show();
    } else {
        road_map_calls::Skipped("UIController.ShowBottomButton");
    }
}

}  // namespace glim
