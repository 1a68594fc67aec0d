/*
 * Runs the home screen's event area: the icon row, the event and list panels, the ended notice and
 * the result popups. Awake builds the panels and connects to EventModeController's signals; Start
 * offers waiting results and asks for the icons. Build requests pass through WaitForInit, which
 * delays and merges them, and then BuildIcons. When the events are rebuilt, ForceRefeshEventIcons
 * empties the row and goes round the same path. Other screens reach the panels through HomeHooks
 * or the static instance.
 */
#include "events/event_menu_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "engine/sprite_cache.h"
#include "events/event_icon.h"
#include "events/event_panel_controller.h"
#include "events/event_results.h"
#include "events/list_event_mode_controller.h"
#include "menus/home_hooks.h"
#include "platform/log.h"
#include "state/remote_config_controller.h"
#include "state/topic_downloader.h"

namespace glim {

EventMenuController* EventMenuController::instance = nullptr;

eng::Node* EventMenuController::N(const char* name) const {
    return eng::FindNamed(node(), name);
}

void EventMenuController::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes, eng::IfIncomplete::StandIn, sprites_);
    // These nodes are looked up and kept before the strip moves to the home screen, because N
    // searches below this node and would no longer find what moved away.
    strip_ = N("iconStrip");
    fixed_ = N("fixedContainer");
    scrollNode_ = N("scrollContainer");
    nextArrow_ = N("nextArrow");
    noNetwork_ = N("noNetwork");
    loading_ = N("loadingEvents");
    eng::Node* area = N("eventArea");
    // The panels sit above the icon row and below the popups.
    eng::Node* panelHolder = area->CreateUIChild("eventPanelHolder", 1);
    panelHolder->SetAnchors({0, 0}, {1, 1});
    panelHolder->SetSizeDelta({0, 0});
    eventPanel = panelHolder->AddComponent<EventPanelController>(sprites_);
    eng::Node* listHolder = area->CreateUIChild("listEventHolder", 1);
    listHolder->SetAnchors({0, 0}, {1, 1});
    listHolder->SetSizeDelta({0, 0});
    listEventPanel = listHolder->AddComponent<ListEventModeController>(sprites_);
    // On the home screen the icons join its buttons, under every popup.
    stripRef_ = strip_->Ref();
    if (eng::Node* home = eng::FindNamed(root->Root(), "homeUI")) strip_->SetParent(home, 0);

    scroll_ = scrollNode_->GetComponent<eng::ScrollList>();
    if (scroll_ != nullptr) {
        scroll_->fillCell = [this](eng::Node* cell, int index) {
            if (scrollEvents_.empty()) return;
            auto* icon = cell->GetComponent<EventIcon>();
            if (icon == nullptr) icon = cell->AddComponent<EventIcon>();
            // The index wraps round the events, so with three events and six cells, cell 4 shows
            // event 1.
            icon->Init(scrollEvents_[static_cast<size_t>(index) % scrollEvents_.size()]);
        };
    }
    N("popupEventEnded")->SetActive(false);
    clicks_ += eng::OnClick(N("btnCloseEnded"), [this] { eng::ClosePanel(N("popupEventEnded")); });
    // Moves on by one cell from the nearest one and returns to the first at the end of the row.
    // With a step of 220 and an offset of 440, the nearest is 2 and the next is 3.
    clicks_ += eng::OnClick(nextArrow_, [this] {
        if (scroll_ == nullptr || scroll_->count() == 0) return;
        const float step = scroll_->cellSize.x + scroll_->spacing.x;
        int next = static_cast<int>(std::lround(scroll_->offset() / step)) + 1;
        if (scroll_->offset() >= scroll_->MaxOffset() - 0.5f) next = 0;
        scroll_->ScrollTo(next, 0.0f, 0.3f);
    });
    if (auto* events = EventModeController::instance) {
        model_ += events->onBuildIconsRequested.Connect([this] { WaitForInit(); });
        model_ += events->onEventsRebuilt.Connect([this] { ForceRefeshEventIcons(); });
        model_ += events->onResultOffered.Connect(
            [this](const EventResultOffer& offer) { ShowResult(offer); });
    }
    // The hooks are global, so just the registered instance sets them, and OnDestroy clears them
    // under the same condition.
    if (instance == this) {
        auto& hooks = HomeHooks::Get();
        hooks.showEventPanel = [this](const EventModel& event) { ShowEventPanel(event); };
        hooks.showEventList = [this] { ShowListEvent(); };
    }
}

void EventMenuController::Start() {
    // Rewards settled before the home screen was there are offered now.
    if (auto* events = EventModeController::instance) {
        for (const auto& offer : events->PendingResults()) ShowResult(offer);
    }
    InitEventIcons("MainMenu");
}

void EventMenuController::OnDestroy() {
    // The icon row went over to the home screen's buttons: it goes with this area.
    if (eng::Node* strip = stripRef_.get(); strip != nullptr && !strip->IsDescendantOf(node())) {
        strip->Destroy();
    }
    if (instance != this) return;
    instance = nullptr;
    auto& hooks = HomeHooks::Get();
    hooks.showEventPanel = nullptr;
    hooks.showEventList = nullptr;
}

// With a controller present, the icons follow when it fires onBuildIconsRequested. Without one the
// build is scheduled directly and ends in the no-network sign, unless a controller has appeared by
// then.
void EventMenuController::InitEventIcons(const std::string& source) {
    if (auto* events = EventModeController::instance) {
        events->Init(source);
    } else {
        WaitForInit();
    }
}

void EventMenuController::WaitForInit() {
    if (buildTimer_ != 0) return;  // a build is already on its way
    buildTimer_ = node()->After(kBuildDelay, [this] {
        // Reset before building, so that a request made from then on can start a new timer.
        buildTimer_ = 0;
        BuildIcons();
    });
}

// Needs the network, the server time and the remote config; if one is missing it shows the
// no-network sign and leaves isInitEventIcon false, so a later request can try again. One or two
// events get fixed icons, three or more the scrolling row.
void EventMenuController::BuildIcons() {
    auto* events = EventModeController::instance;
    auto* remote = RemoteConfigController::instance;
    const bool online = events != nullptr && events->IsNetworkReachable();
    if (!online || !events->HasServerTime() || remote == nullptr || !remote->isInitialize) {
        loading_->SetActive(false);
        noNetwork_->SetActive(true);
        return;
    }
    loading_->SetActive(true);
    noNetwork_->SetActive(false);
    if (isInitEventIcon) return;
    const auto& current = remote->eventModeData.current;
    const size_t n = current.size();
    eventIcons.clear();
    scrollEvents_.clear();
    if (n == 1) {
        AddFixedIcon(current[0], 0.0f);
    } else if (n == 2) {
        AddFixedIcon(current[0], -kPairOffset);
        AddFixedIcon(current[1], kPairOffset);
    } else if (n >= 3) {
        nextArrow_->SetActive(true);
        scrollNode_->SetActive(true);
        scrollEvents_ = current;
        // Three events go round twice, so the row always has something to scroll to.
        if (scroll_ != nullptr) scroll_->SetCount(static_cast<int>(n == 3 ? 6 : n));
        snap_ = true;
    }
    // Collected after SetCount, so that icons already created in the row's cells are included.
    eventIcons = LiveIcons();
    loading_->SetActive(false);
    isInitEventIcon = true;
}

// Returns null when the icon layout cannot be loaded; the row then goes without that icon.
EventIcon* EventMenuController::AddFixedIcon(const EventModel& event, float x) {
    auto* sprites = sprites_ != nullptr ? sprites_ : &eng::SpriteCache::Default();
    std::unique_ptr<eng::Node> tree = eng::LoadLayoutFile(sprites->Resolve(kIconLayout), *sprites);
    if (!tree) return nullptr;
    eng::Node* iconNode = fixed_->AddChild(std::move(tree));
    iconNode->SetAnchoredPosition({x, 0.0f});
    auto* icon = iconNode->AddComponent<EventIcon>();
    icon->Init(event);
    return icon;
}

// Gathers the icons from the nodes as they are now, because the scrolling row manages its own
// cells and a list kept from the build could miss some.
std::vector<EventIcon*> EventMenuController::LiveIcons() const {
    std::vector<EventIcon*> icons = fixed_->GetComponentsInChildren<EventIcon>();
    if (scroll_ != nullptr) {
        for (auto* icon : scroll_->node()->GetComponentsInChildren<EventIcon>()) {
            icons.push_back(icon);
        }
    }
    return icons;
}

void EventMenuController::ForceRefeshEventIcons() {
    for (const auto& child : fixed_->children()) child->Destroy();
    if (scroll_ != nullptr) scroll_->SetCount(0);
    scrollNode_->SetActive(false);
    nextArrow_->SetActive(false);
    eventIcons.clear();
    // Must be cleared before the new build, which otherwise returns without making icons.
    isInitEventIcon = false;
    snap_ = false;
    WaitForInit();
}

// Snaps to the nearest cell once scrolling has stopped. With a step of 220, an offset of 500
// rounds to cell 2 at 440.
void EventMenuController::Update(float) {
    // The scrolling row comes to rest on an icon.
    if (!snap_ || scroll_ == nullptr || scroll_->IsScrolling() || scroll_->count() == 0) return;
    const float step = scroll_->cellSize.x + scroll_->spacing.x;
    const float target = std::round(scroll_->offset() / step) * step;
    // The half-unit tolerance keeps a row already at rest from starting a new scroll on each
    // frame. The far end is left alone, as the last offset need not be a multiple of the step.
    if (std::fabs(target - scroll_->offset()) > 0.5f &&
        std::fabs(scroll_->offset() - scroll_->MaxOffset()) > 0.5f) {
        scroll_->ScrollTo(static_cast<int>(std::lround(target / step)), 0.0f, 0.15f);
    }
}

void EventMenuController::ShowEventPanel(const EventModel& event) {
    currentEventData = event;
    if (eventPanel == nullptr) return;
    // The list entries set isShowListEventPanel just before calling here. It is handed to the
    // panel and cleared, so a later tap on a home icon does not count as coming from the list.
    eventPanel->openedFromList = isShowListEventPanel;
    isShowListEventPanel = false;
    eventPanel->Show(event);
}

void EventMenuController::ShowListEvent() {
    if (listEventPanel != nullptr) listEventPanel->Show();
}

void EventMenuController::ShowEventEnded() {
    eng::Node* popup = N("popupEventEnded");
    eng::ShowPanel(popup, popup->Child(0));
}

// The same result can arrive from both Start and the signal. An event whose popup is open is
// skipped; closing the popup removes its id, so a later offer shows again.
void EventMenuController::ShowResult(const EventResultOffer& offer) {
    const int id = offer.event.event_id;
    if (std::find(shownResults_.begin(), shownResults_.end(), id) != shownResults_.end()) return;
    RewardsEventModel band;
    band.reward_gem = offer.rewardSoft;
    band.reward_ticket = offer.rewardHard;
    InstantiateEventResult(offer.event, offer.rank, band);
}

void EventMenuController::InstantiateEventResult(const EventModel& event, int rank,
                                                 const RewardsEventModel& reward) {
    eng::Node* holder = N("resultContainer")->CreateUIChild("eventResult");
    holder->SetAnchors({0, 0}, {1, 1});
    holder->SetSizeDelta({0, 0});
    auto* popup = holder->AddComponent<EventResults>(sprites_);
    ++countEventResultActive;
    shownResults_.push_back(event.event_id);
    eng::NodeRef ref = holder->Ref();
    // Set before Init, so that closing the popup undoes the count and the id from the start. The
    // node reference is checked because the holder may already be gone.
    popup->onClosed = [this, ref, id = event.event_id] {
        --countEventResultActive;
        std::erase(shownResults_, id);
        if (ref) ref->Destroy();
    };
    popup->Init(event, rank, reward.reward_gem, reward.reward_ticket);
}

// Marks each live icon of the topic; several events may share one.
void EventMenuController::ShowDownloadMark(int topicID) {
    for (auto* icon : LiveIcons()) {
        if (icon->dataEvent.topic_id == topicID)
            eng::FindNamed(icon->node(), "downloadMark")->SetActive(true);
    }
}

// Hands the downloader to the matching icons, whose Watch shows its current state at once.
void EventMenuController::WatchDownload(const std::shared_ptr<TopicDownloader>& downloader) {
    if (!downloader) return;
    for (auto* icon : LiveIcons()) {
        if (icon->dataEvent.topic_id == downloader->topicID) icon->Watch(downloader);
    }
}

}  // namespace glim
