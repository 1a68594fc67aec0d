/*
 * Shows one topic as a tile and passes its clicks on to FindCompetitorPanel. Awake builds the
 * layout, connects the buttons and empties the tile; Init fills in a topic with its lock marks,
 * and ChangeStatus then shows or hides the name, frame and change buttons as TopicSelection::Look
 * decides. Clear returns the tile to empty and transparent, and AnimShow fades it in, so Init
 * belongs between the two. Clicks on the tile, its change buttons and its lock do nothing on an
 * empty tile or while the panel does not allow selecting.
 */
#include "competition/topic_in_list.h"

#include "competition/find_competitor_panel.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/tween.h"
#include "platform/preferences.h"
#include "services/ad_controller.h"
#include "state/game_manager.h"
#include "state/keys.h"
#include "state/remote_config_controller.h"

namespace glim {

namespace {
constexpr float kShowSeconds = 0.5f;

bool RewardedReady() {
    return AdController::instance != nullptr && AdController::instance->RewardedVideoAvailable();
}

void Show(eng::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

// The search starts at this tile's own node, because all tiles use the same part names.
eng::Node* TopicInList::Part(const char* name) const {
    return eng::FindNamed(node(), name);
}

void TopicInList::Awake() {
    // The layout comes first: the parts that the clicks below attach to are looked up in it by
    // name.
    eng::AdoptLayout(node(), kLayout, kNodes);
    subs_ += eng::OnClick(Part("topicTile"), [this] { OnClickTopic(); });
    subs_ += eng::OnClick(Part("tileChangeButton"), [this] { OnClickChangeTopic(); });
    subs_ += eng::OnClick(Part("tileChangeVipButton"), [this] { OnClickChangeTopic(); });
    subs_ += eng::OnClick(Part("tileLockMask"), [this] { OnClickLock(); });
    subs_ += eng::OnClick(Part("tileChangeDisabledButton"), [] {
        if (FindCompetitorPanel::instance) FindCompetitorPanel::instance->NoAdvertReady();
    });
    Clear();
}

// Membership is read on every call, so a change shows at the next ChangeStatus or click without
// another Init. Without preferences the player counts as a non-member.
bool TopicInList::IsVipOfNonMember() const {
    const bool member =
        services_.preferences && services_.preferences->GetBool(pref::kFullVersion, false);
    return isVipTopic && !member;
}

void TopicInList::Clear() {
    isInit = false;
    isVipTopic = false;
    currentStatus = STATUS_TOPIC::none;
    picture.reset();
    topic = Topic{};
    // Everything of the tile but its card stays hidden until a topic is set.
    for (const char* part : kNodes) Show(Part(part), false);
    Show(Part("topicTile"), true);
    // A fade still running from AnimShow would raise the alpha again after it is set to 0, so it
    // is stopped first.
    node()->KillTweens();
    node()->SetAlpha(0.0f);
}

// Needs the layout from Awake, as the picture node is used without a null check. It leaves the
// status alone; ChangeStatus has to follow for the frame and the change buttons.
void TopicInList::Init(Picture pic, const Topic& t, bool isUnlock, int index, int levelUnlock) {
    isInit = true;
    topic = t;
    picture = std::move(pic);
    topicIndex = index;
    eng::Node* image = Part("tilePicture");
    if (auto* img = image->GetComponent<eng::Image>()) img->sprite = picture;
    image->SetActive(true);
    eng::SetLabel(Part("tileName"), topic.locale.en);
    Show(Part("tileName"), true);
    Show(Part("tileComingSoon"), false);
    const bool sub =
        RemoteConfigController::instance && RemoteConfigController::instance->isSubSolution;
    const bool member =
        services_.preferences && services_.preferences->GetBool(pref::kFullVersion, false);
    // For a gated VIP topic membership alone decides the lock; isUnlock and levelUnlock are not
    // looked at. Otherwise the level decides, and a levelUnlock of 15 makes the tooltip end in
    // "when you reach 15".
    if (topic.vip == 1 && sub) {
        isVipTopic = true;
        Show(Part("tileVipBadge"), true);
        eng::SetLabel(Part("tileTooltipText"), kVipTooltip);
        Show(Part("tileTrophyIcon"), false);
        Show(Part("tileLockMask"), !member);
        Show(Part("tileLockIcon"), !member);
    } else {
        isVipTopic = false;
        Show(Part("tileVipBadge"), false);
        Show(Part("tileLockMask"), !isUnlock);
        Show(Part("tileLockIcon"), !isUnlock);
        Show(Part("tileTrophyIcon"), !isUnlock);
        if (!isUnlock)
            eng::SetLabel(Part("tileTooltipText"), kLevelTooltip + std::to_string(levelUnlock));
    }
}

void TopicInList::ChangeStatus(STATUS_TOPIC status) {
    // Stored even if nothing is shown for it, so that RewardLoaded can apply it again later.
    currentStatus = status;
    const auto look = TopicSelection::Look(status, IsVipOfNonMember(), RewardedReady());
    if (!look || !isInit) return;
    // Every part is set, on or off, so nothing of the previous status stays visible.
    Show(Part("tileName"), look->name);
    Show(Part("tileFrame"), look->frame);
    Show(Part("tileChangeButton"), look->changeButton);
    Show(Part("tileChangeDisabledButton"), look->changeDisabledButton);
    Show(Part("tileChangeVipButton"), look->changeVipButton);
}

void TopicInList::AnimShow() {
    node()->RunTween(eng::tween::FadeTo(1.0f, kShowSeconds));
    if (!isInit) {
        Show(Part("tileLockMask"), false);
        Show(Part("tileComingSoon"), true);
        return;
    }
    // Half transparent, so that the picture shows through a locked tile.
    Part("tileLockMask")->SetAlpha(0.5f);
}

void TopicInList::OnClickTopic() {
    FindCompetitorPanel* panel = FindCompetitorPanel::instance;
    if (!isInit || panel == nullptr || !panel->isCanSelectTopic) return;
    if (!services_.preferences || services_.preferences->GetInt(pref::kFirstTimePlayGame, 0) == 0) {
        return;
    }
    // A locked topic goes through the confirmation, while one already changed to is selected
    // directly. The other statuses ignore the click.
    if (currentStatus == STATUS_TOPIC::locked) {
        OnClickChangeTopic();
    } else if (currentStatus == STATUS_TOPIC::unlock_non_play) {
        panel->SelectTopicPlay(topicIndex);
    }
}

void TopicInList::OnClickChangeTopic() {
    FindCompetitorPanel* panel = FindCompetitorPanel::instance;
    if (!isInit || panel == nullptr || !panel->isCanSelectTopic) return;
    // Comes before the status and advert checks: for a non-member a VIP topic leads to the VIP
    // confirmation whether or not an advert is ready.
    if (IsVipOfNonMember()) {
        panel->ShowConfirmChangeTopic(topicIndex, true);
        return;
    }
    // Readiness is asked again here, since the advert may have gone since the button was drawn.
    if (currentStatus == STATUS_TOPIC::locked && RewardedReady()) {
        if (GameManager::instance) GameManager::instance->currentTopic = topic.name;
        panel->ShowConfirmChangeTopic(topicIndex, false);
    }
}

void TopicInList::OnClickLock() {
    FindCompetitorPanel* panel = FindCompetitorPanel::instance;
    if (!isInit || panel == nullptr || !panel->isCanSelectTopic) return;
    if (IsVipOfNonMember()) {
        panel->ShowConfirmChangeTopic(topicIndex, true);
        return;
    }
    eng::Node* tooltip = Part("tileTooltip");
    tooltip->SetActive(true);
    // Drops the timer of an earlier click. Without this, a second click 1.5 s after the first
    // would see its tooltip close after 0.5 s instead of 2 s.
    tooltip->CancelTimers();
    // The timer holds a reference that yields null once the node is gone, not a raw pointer.
    eng::NodeRef ref = tooltip->Ref();
    tooltip->After(kTooltipSeconds, [ref] {
        if (eng::Node* t = ref.get()) t->SetActive(false);
    });
}

}  // namespace glim
