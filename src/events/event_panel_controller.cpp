/*
 * Drives the detail panel of one event, from wiring its nodes to joining and playing. Awake adopts
 * the layout, attaches the list views and binds the buttons; Show then makes the panel visible and
 * hands the event to Init, which picks the bottom to show from time, VIP, trophies and joining.
 * Button handlers ask EventModeController for a result and either adjust the panel or run Init
 * again. Late answers are matched to the current fill through token_, which Init replaces and
 * StopListening drops. CheckDownloadState decides whether the download button covers for the play
 * or unlock controls.
 */
#include "events/event_panel_controller.h"

#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "events/event_format.h"
#include "events/event_keys.h"
#include "events/event_menu_controller.h"
#include "events/event_mode_controller.h"
#include "events/event_seam.h"
#include "events/leaderboard_event_list_adapter.h"
#include "events/leaderboard_ranking.h"
#include "events/reward_event_mode.h"
#include "menus/main_menu_controller.h"
#include "menus/panel_inset_layout.h"
#include "platform/log.h"
#include "services/sound_controller.h"
#include "state/download_item_controller.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/topic_downloader.h"

namespace glim {

// Taken by the first Awake that finds it empty and cleared by that same object's OnDestroy, so a
// second controller neither replaces nor clears it.
EventPanelController* EventPanelController::instance = nullptr;

namespace {

// The reference canvas is this wide: a tab page slides out by the whole width.
constexpr float kCanvasWidth = 750.0f;
// Used for the background, and for the active tab's label, when EventColor falls back from the
// event's bg_color.
constexpr eng::Color kDefaultBackground{0.29f, 0.08f, 0.55f, 1.0f};

// Accepts null, so a name that finds no node, or ActiveBottom(nullptr), is simply skipped.
void SetActive(eng::Node* node, bool active) {
    if (node != nullptr) node->SetActive(active);
}

// Changes whether the button reacts to taps, not whether it shows. A node without a Button
// component is left as it is.
void SetInteractable(eng::Node* node, bool on) {
    if (node == nullptr) return;
    if (auto* button = node->GetComponent<eng::Button>()) button->interactable = on;
}

// A missing EventModeController counts as offline.
bool Reachable() {
    auto* events = EventModeController::instance;
    return events != nullptr && events->IsNetworkReachable();
}

}  // namespace

// Looks below panel_ once Awake has found it and below the component's own node before that, so
// names need to be unique only within the panel.
eng::Node* EventPanelController::N(const char* name) const {
    return eng::FindNamed(panel_ != nullptr ? panel_ : node(), name);
}

void EventPanelController::Awake() {
    if (instance == nullptr) instance = this;
    // The layout has to be in place first: the panel_ lookup below and all later N() calls search
    // the nodes it provides.
    eng::AdoptLayout(node(), kLayout, kNodes, eng::IfIncomplete::StandIn, sprites_);
    panel_ = eng::FindNamed(node(), "eventPanel");
    // Clear of the notch and the banner advert.
    N("eventContent")->AddComponent<PanelInsetLayout>();
    // The list views are attached once here and refilled by Init for each event. Their pointers
    // stay null if the node is absent, which is why later code tests them.
    if (eng::Node* list = N("leaderboardView")) {
        leaderboardView_ = list->AddComponent<LeaderboardEventListAdapter>();
    }
    if (eng::Node* rewards = N("rewardView"))
        rewardView_ = rewards->AddComponent<RewardEventMode>();
    // Runs after panel_ is set, because Bind looks its buttons up through N() and registers the
    // back handler with panel_ as owner.
    Bind();
    panel_->SetActive(false);
}

void EventPanelController::OnDestroy() {
    StopListening();
    // backHandler_ is 0 when Bind found no engine, so there is nothing to remove then. The handler
    // captures this and must not outlive the component.
    if (auto* engine = eng::Engine::Current(); engine != nullptr && backHandler_ != 0) {
        engine->input().RemoveBackHandler(backHandler_);
    }
    if (instance == this) instance = nullptr;
}

void EventPanelController::Bind() {
    clicks_ += eng::OnClick(N("playBtn"), [this] { OnPlay(); });
    clicks_ += eng::OnClick(N("playByAdsBtn"), [this] { OnPlayByAds(); });
    clicks_ += eng::OnClick(N("unlockBtn"), [this] { UnlockEventClick(); });
    clicks_ += eng::OnClick(N("unlockByAdsBtn"), [this] { UnlockEventByAds(); });
    clicks_ += eng::OnClick(N("downloadButton"), [this] { OnDownload(); });
    clicks_ += eng::OnClick(N("btnCloseEvent"), [this] { ClosePanel(); });
    // A tap slides the pages over kTabSlideSeconds; the code that fills the panel calls the same
    // methods with 0 to place them at once.
    clicks_ += eng::OnClick(N("leaderboardTab"), [this] { LeaderboardTabClick(kTabSlideSeconds); });
    clicks_ += eng::OnClick(N("rewardTab"), [this] { RewardTabClick(kTabSlideSeconds); });
    // The VIP bottom's button opens the VIP offer, as the home screen's VIP button does.
    clicks_ += eng::OnClick(N("vipBtn"),
                            [] { event_seam::ShowPopupPremium(MainMenuController::kClickHome); });
    // The new amount in the signal is ignored, since SyncCurrencies reads both balances from
    // GameManager again.
    if (auto* game = GameManager::instance) {
        model_ += game->onSoftCurrencyChanged.Connect([this](int) { SyncCurrencies(); });
        model_ += game->onHardCurrencyChanged.Connect([this](int) { SyncCurrencies(); });
    }
    if (auto* engine = eng::Engine::Current()) {
        // Only while the panel shows (its node is the owner).
        backHandler_ = engine->input().AddBackHandler(panel_, [this] { ClosePanel(); });
    }
}

bool EventPanelController::IsShowing() const {
    // Tests the whole hierarchy, so a panel that is itself active under a hidden parent does not
    // count as showing.
    return panel_ != nullptr && panel_->activeInHierarchy();
}

// May be called while the panel is already open: Init drops the previous event's callbacks, and
// the timer check at the end keeps a single timer running.
void EventPanelController::Show(const EventModel& event) {
    eng::ShowPanel(panel_, N("eventContent"));
    Init(event);
    SyncCurrencies();
    event_seam::SetMenuState(menu_state::kEvent);
    // VIP can be bought while another event's bottom is on display, so the whole event is
    // evaluated again rather than just hiding vipBottom.
    vipConnection_ = event_seam::OnBuyFullVersion([this] {
        if (IsShowing()) BuySubVipMember();
    });
    // Init has already written the first text; the timer refreshes it each minute, which suits a
    // text of days, hours and minutes.
    if (endTimer_ == 0) endTimer_ = node()->Every(60.0, [this] { GetEndInTime(); });
}

// Shared by closing, starting play and destruction. It may run twice or before any Show: the timer
// id is tested and set to zero, and watched_ may be empty.
void EventPanelController::StopListening() {
    if (endTimer_ != 0) node()->CancelTimer(std::exchange(endTimer_, 0));
    vipConnection_.Disconnect();
    // Detaches the panel from the download and releases its reference; the download itself is not
    // cancelled here.
    if (watched_) watched_->DeleteUpdatePanelAction();
    watched_.reset();
    // The callbacks hold weak copies, so dropping this one reference makes them all expire and
    // return early.
    token_.reset();
}

void EventPanelController::SyncCurrencies() {
    auto* game = GameManager::instance;
    if (game == nullptr) return;
    eng::SetLabel(N("softCurrencyTextEventActive"), std::to_string(game->softCurrencyChanged()));
    eng::SetLabel(N("hardCurrencyEventText"), std::to_string(game->hardCurrencyChanged()));
}

// ---- filling the panel ----

void EventPanelController::Init(const EventModel& event) {
    // Replacing the token expires the weak copies held by earlier banner, leaderboard, advert and
    // download callbacks, so an answer for the previous event cannot be drawn over this one. It
    // has to happen before the new requests below take their copies.
    token_ = std::make_shared<char>();
    if (watched_) watched_->DeleteUpdatePanelAction();
    watched_.reset();
    // Several callers pass topicEvent itself, so event may refer to this very member.
    topicEvent = event;
    auto* loader = LoadDataController::instance;
    if (auto* game = GameManager::instance; game != nullptr && loader != nullptr) {
        auto topic = loader->topicData.find(event.topic_id);
        // An unknown topic_id clears the name instead of keeping the topic of the event shown
        // before.
        game->currentTopic = topic != loader->topicData.end() ? topic->second.name : std::string();
    }
    if (eng::Node* bg = N("eventBackground")) {
        if (auto* image = bg->GetComponent<eng::Image>()) {
            image->color = EventColor(event.bg_color, kDefaultBackground);
        }
    }
    eng::SetLabel(N("eventTitleText"), event.name);
    eng::SetLabel(N("descriptionText"), event.description);
    if (eng::Node* banner = N("banner")) {
        // The previous event's banner is removed at once, so it is not seen while the new one
        // loads.
        if (auto* image = banner->GetComponent<eng::Image>()) image->sprite = nullptr;
    }
    SetActive(N("bannerLoading"), true);
    if (loader != nullptr) {
        // A weak copy, because a shared one inside the callback would keep the token alive and
        // expired() would not report a newer Init.
        std::weak_ptr<char> token = token_;
        loader->LoadSprite(
            event.banner, 1,
            [this, token](Picture picture) {
                // A picture that does not arrive leaves the loading mark.
                if (token.expired() || !picture) return;
                if (auto* image = N("banner")->GetComponent<eng::Image>()) image->sprite = picture;
                SetActive(N("bannerLoading"), false);
            },
            100.0f);
    }

    auto* events = EventModeController::instance;
    // The end is exclusive: at exactly end_date the event already counts as completed. Without an
    // EventModeController it takes the completed branch too.
    const bool running = events != nullptr && events->Now() < event.end_date;
    if (running) {
        // Both start hidden, and the branches below turn on what they need. The VIP offer and the
        // trophy lock do not check the download, so the download button stays hidden there.
        SetActive(N("downloadButton"), false);
        SetActive(N("functionalButton"), false);
        currentState = State::Active;
        const bool member = events->IsVipMember();
        // The first matching case wins. A VIP event looks at membership alone, ignoring trophies
        // and joining; otherwise trophies come before joining. With level_unlock 50, a player with
        // 49 trophies sees the lock and one with 50 goes on to the joined test.
        if (event.vip == 1 && member) {
            ReadyToPlay();
            CheckDownloadState();
        } else if (event.vip == 1) {
            ActiveBottom(N("vipBottom"));
            NotReadyToPlay();
        } else if (events->Trophies() < event.level_unlock) {
            ActiveBottom(N("lockBottom"));
            NotReadyToPlay();
            SetActive(N("tabGroup"), false);
            const std::string prefix = "Reach " + std::to_string(event.level_unlock);
            const std::string gap = "        ";
            const std::string text = prefix + gap + "to unlock this event";
            eng::SetLabel(N("lockText"), text);
            // The trophy sits in the eight spaces; the bold font's letters are about 0.64 of
            // its size wide and its spaces 0.35.
            if (eng::Node* trophy = N("lockTrophy")) {
                const auto width = [](const std::string& s) {
                    float w = 0.0f;
                    for (char c : s) w += (c == ' ' ? 0.35f : 0.64f) * 32.0f;
                    return w;
                };
                // The text is taken as centred on 0, so it starts at minus half its width. For
                // level 50 the prefix "Reach 50 " is 7 * 20.48 + 2 * 11.2 = 165.76 wide, the gap
                // 89.6 and the rest 381.76, together 637.12. The start is -318.56, and the trophy
                // lands at -318.56 + 165.76 + 44.8 = -108.
                const float start = -width(text) / 2.0f;
                trophy->SetAnchoredPosition({start + width(prefix) + width(gap) / 2.0f, 0.0f});
            }
        } else if (events->IsJoined(event.event_id)) {
            ReadyToPlay();
            CheckDownloadState();
            CheckPlayEventByAds();
        } else {
            ActiveBottom(N("objUnlock"));
            NotReadyToPlay();
            // Pictures come before joining: if the topic needs a download, the functionalButton
            // with the unlock price stays hidden until that is done.
            CheckDownloadState();
            CheckUnlockEventByAds();
        }
    } else {
        currentState = State::Completed;
        // The play controls are not among the bottoms ActiveBottom clears, so they are switched
        // off separately.
        SetActive(N("objPlay"), false);
        ActiveBottom(N("endedText"));
        SetActive(N("downloadButton"), false);
        ShowPages(true, true);
        LeaderboardTabClick(0.0f);
        SetActive(N("tabGroup"), true);
        SetActive(N("rewardsTitle"), false);
        InitLeaderboard(event);
        if (rewardView_) rewardView_->Init(event);
    }
    // Comes last because it may hide objPlay and objUnlock again, which the branches above could
    // have turned on.
    GetEndInTime();
}

// Keeps at most one of the four bottoms visible. Passing nullptr hides all four but still shows
// functionalButton, as ReadyToPlay needs for the play controls, which are not in this list.
void EventPanelController::ActiveBottom(eng::Node* bottom) {
    SetActive(N("functionalButton"), true);
    for (const char* name : {"endedText", "objUnlock", "vipBottom", "lockBottom"}) {
        SetActive(N(name), false);
    }
    SetActive(bottom, true);
}

// With both pages on, their positions decide which one is seen: the tab methods keep one at 0 and
// the other a canvas width to the side.
void EventPanelController::ShowPages(bool leaderboard, bool rewards) {
    SetActive(N("leaderBoardPanel"), leaderboard);
    SetActive(N("rewardPanel"), rewards);
}

// Used while the player cannot play yet: rewards are the one page, under a plain title instead of
// the tabs, and no leaderboard is requested.
void EventPanelController::NotReadyToPlay() {
    SetActive(N("objPlay"), false);
    ShowPages(false, true);
    RewardTabClick(0.0f);
    if (rewardView_) rewardView_->Init(topicEvent);
    SetActive(N("rewardsTitle"), true);
    SetActive(N("tabGroup"), false);
    // A ticket price above 0 takes precedence over the gem price. With unlock_by_ticket 3 the
    // label reads "3" beside the hard icon; with 0 tickets and unlock_by_gem 500 it reads "500"
    // beside the soft icon.
    const bool soft = topicEvent.unlock_by_ticket <= 0;
    eng::SetLabel(N("unlockPriceText"),
                  std::to_string(soft ? topicEvent.unlock_by_gem : topicEvent.unlock_by_ticket));
    SetActive(N("unlockSoftIcon"), soft);
    SetActive(N("unlockHardIcon"), !soft);
}

// CheckDownloadState has to follow, as it does in Init, because this method shows the play
// controls without asking whether the topic's pictures are present.
void EventPanelController::ReadyToPlay() {
    ActiveBottom(nullptr);
    SetPlayButton(true);
    ShowPages(true, true);
    LeaderboardTabClick(0.0f);
    SetActive(N("tabGroup"), true);
    SetActive(N("rewardsTitle"), false);
    InitLeaderboard(topicEvent);
    if (rewardView_) rewardView_->Init(topicEvent);
}

void EventPanelController::SetPlayButton(bool status) {
    SetActive(N("objPlay"), status);
    if (!status) return;
    // With a fee of 200, playBtn moves to -140 to leave room for the advert option and the price
    // reads "200"; with 0 it sits at 0 and the price box and all advert nodes are hidden.
    const bool fee = topicEvent.entry_fee_gem > 0;
    // Without a fee the play button stands alone in the middle.
    if (eng::Node* play = N("playBtn")) play->SetAnchoredPosition({fee ? -140.0f : 0.0f, 0.0f});
    SetActive(N("boxPlayPrice"), fee);
    if (fee) {
        eng::SetLabel(N("playPriceText"), std::to_string(topicEvent.entry_fee_gem));
        CheckPlayEventByAds();
    } else {
        for (const char* name : {"playSeparator", "playByAdsBtn", "playByAdsDisabled"}) {
            SetActive(N(name), false);
        }
    }
}

void EventPanelController::CheckPlayEventByAds() {
    // An event without fee has no advert option.
    if (topicEvent.entry_fee_gem <= 0) return;
    SetActive(N("playSeparator"), true);
    // Availability is read once per call, so the button and its disabled twin are exact opposites.
    // The prompt is logged just when the advert can really be offered.
    const bool available = event_seam::RewardedVideoAvailable();
    if (available) event_seam::LogAdRewardPrompt(RewardedPlacementName::EventPlay);
    SetActive(N("playByAdsBtn"), available);
    SetInteractable(N("playByAdsBtn"), available);
    SetActive(N("playByAdsDisabled"), !available);
}

// Unlike the play variant, this has no price condition: the advert is offered beside the unlock
// price in either currency.
void EventPanelController::CheckUnlockEventByAds() {
    SetActive(N("unlockSeparator"), true);
    const bool available = event_seam::RewardedVideoAvailable();
    if (available) event_seam::LogAdRewardPrompt(RewardedPlacementName::EventJoin);
    SetActive(N("unlockByAdsBtn"), available);
    SetInteractable(N("unlockByAdsBtn"), available);
    SetActive(N("unlockByAdsDisabled"), !available);
}

// ---- download ----

void EventPanelController::SetDownloadButton(bool shown, bool clickable, float alpha,
                                             const std::string& title) {
    eng::Node* button = N("downloadButton");
    if (button == nullptr) return;
    button->SetActive(shown);
    // Undoes a shrink left by the animation after a finished download, so the button appears at
    // full size.
    button->SetScale(1.0f);
    button->SetAlpha(alpha);
    SetInteractable(button, clickable);
    // An empty title keeps the present label, for callers that set the text themselves right
    // afterwards.
    if (!title.empty()) eng::SetLabel(N("downloadTitle"), title);
}

// Chooses between the download button and functionalButton. A download already running for this
// topic is picked up with its progress; otherwise LoadDataController is asked whether the pictures
// are missing or outdated.
void EventPanelController::CheckDownloadState() {
    auto* downloads = DownloadItemController::instance;
    // Old panel callbacks are removed before a new one is attached below.
    if (downloads != nullptr) downloads->DeleteUpdateUIAction();
    watched_.reset();
    const int topic = topicEvent.topic_id;
    if (auto running = downloads != nullptr ? downloads->GetTopicDownloadingData(topic) : nullptr) {
        SetDownloadButton(true, false, 1.0f, "");
        SetActive(N("functionalButton"), false);
        DownloadUIUpdate(*running);
        watched_ = running;
        std::weak_ptr<char> token = token_;
        // Reattaches a reopened panel to a download started earlier; the token check stops updates
        // once the panel is closed or refilled.
        running->OnPanelUIChange = [this, token](TopicDownloader& d) {
            if (!token.expired()) DownloadUIUpdate(d);
        };
        return;
    }
    auto* loader = LoadDataController::instance;
    if (loader == nullptr) return;
    loader->CheckAvailableUpdate(topic, [this](int status) {
        // The connection is tested before the status, so while offline functionalButton stays
        // hidden whatever status arrived.
        if (!Reachable()) {
            SetDownloadButton(true, false, 0.5f, "No Connection!!!");
            SetActive(N("functionalButton"), false);
            return;
        }
        // Status 1 and 2 both require a download and differ in the title; any other value lets the
        // play or unlock controls through.
        if (status == 1 || status == 2) {
            SetDownloadButton(true, true, 1.0f, status == 1 ? "Update Assets" : "Download Assets");
            SetActive(N("functionalButton"), false);
        } else {
            SetActive(N("downloadButton"), false);
            SetActive(N("functionalButton"), true);
        }
    });
}

void EventPanelController::OnDownload() {
    // Disabled before the start, so a second tap cannot start the same download again. The Fail
    // state and CheckDownloadState can enable it again.
    SetInteractable(N("downloadButton"), false);
    auto* downloads = DownloadItemController::instance;
    auto downloader =
        downloads != nullptr ? downloads->StartDownloadTopic(topicEvent.topic_id) : nullptr;
    if (!downloader) {
        // Offline: the button says so.
        CheckDownloadState();
        return;
    }
    watched_ = downloader;
    std::weak_ptr<char> token = token_;
    downloader->OnPanelUIChange = [this, token](TopicDownloader& d) {
        if (!token.expired()) DownloadUIUpdate(d);
    };
    // The event menu follows the same download, so its progress is still tracked after this panel
    // closes.
    if (auto* menu = EventMenuController::instance) menu->WatchDownload(downloader);
    DownloadUIUpdate(*downloader);
}

// Called directly to draw the present state and again through OnPanelUIChange for changes. The
// label counts finished items against the whole list, for example "Downloading... (3/12)".
void EventPanelController::DownloadUIUpdate(TopicDownloader& downloader) {
    using State = TopicDownloader::State;
    switch (downloader.state) {
        case State::FetchingData:
            if (auto* menu = EventMenuController::instance)
                menu->ShowDownloadMark(downloader.topicID);
            eng::SetLabel(N("downloadTitle"), "Fetching Data...");
            break;
        case State::DownloadItem:
            eng::SetLabel(N("downloadTitle"),
                          "Downloading... (" + std::to_string(downloader.currentDownloaded) + "/" +
                              std::to_string(downloader.listItemNeedDownload.size()) + ")");
            break;
        case State::Fail:
            // Never shown as a success: the next tap starts a fresh download.
            eng::SetLabel(N("downloadTitle"), "Download failed - tap to retry");
            SetInteractable(N("downloadButton"), true);
            watched_.reset();
            break;
        case State::Success:
            eng::SetLabel(N("downloadTitle"), "Success");
            watched_.reset();
            // A hidden panel needs no animation, since the next Show evaluates the download state
            // anew.
            if (IsShowing()) AfterDownload();
            break;
    }
}

namespace {

// Shown for a second, then the download button shrinks away and the bottoms grow in.
eng::Sequence DownloadDone(std::weak_ptr<char> token, eng::NodeRef button, eng::NodeRef bottoms) {
    // The pause leaves time to close the panel or open another event, so the token and both nodes
    // are tested after it and not before.
    co_await eng::Wait(1.0);
    if (token.expired() || !button || !bottoms) co_return;
    // Scaled to nothing while still inactive, so the bottoms do not flash at full size when they
    // are activated after the button's shrink. The whole change takes 1 + 0.5 + 0.5 = 2 seconds.
    bottoms->SetScale(0.0f);
    button->RunTween(
        eng::tween::ScaleTo(0.0f, 0.5f).WithEase(eng::Ease::OutBack).OnDone([button, bottoms] {
            if (!button || !bottoms) return;
            button->SetActive(false);
            // Full size is restored once the button is inactive, ready for its next use.
            button->SetScale(1.0f);
            bottoms->SetActive(true);
            bottoms->RunTween(eng::tween::ScaleTo(1.0f, 0.5f).WithEase(eng::Ease::OutBack));
        }));
}

}  // namespace

void EventPanelController::AfterDownload() {
    eng::Node* button = N("downloadButton");
    eng::Node* bottoms = N("functionalButton");
    if (button == nullptr || bottoms == nullptr) return;
    // The sequence gets the weak token and node references instead of this, so it can tell after
    // its wait that the panel has moved on.
    node()->StartSequence(DownloadDone(token_, button->Ref(), bottoms->Ref()));
}

// ---- tabs and leaderboard ----

void EventPanelController::SelectTab(const char* active, const char* inactive) {
    // The constructor's cache may be null; the shared default cache is used then.
    auto* sprites = sprites_ != nullptr ? sprites_ : &eng::SpriteCache::Default();
    const auto look = [&](const char* tab, const char* picture, eng::Color labelColor) {
        eng::Node* node = N(tab);
        if (auto* image = node->GetComponent<eng::Image>()) image->sprite = sprites->Get(picture);
        if (auto* label = node->GetComponentInChildren<eng::Text>(true)) label->color = labelColor;
    };
    look(active, "builtin/ui/events/tab_on.png",
         EventColor(topicEvent.bg_color, kDefaultBackground));
    look(inactive, "builtin/ui/events/tab_off.png", eng::Color::White());
}

void EventPanelController::SlidePage(const char* page, float x, float seconds) {
    eng::Node* node = N(page);
    // A slide still running would go on pulling the page towards its old target, even after a
    // direct placement.
    node->KillTweens();
    if (seconds <= 0.0f) {
        node->SetAnchoredPosition({x, 0.0f});
    } else {
        node->RunTween(eng::tween::AnchorMoveTo({x, 0.0f}, seconds));
    }
}

void EventPanelController::LeaderboardTabClick(float animTime) {
    SelectTab("leaderboardTab", "rewardTab");
    // The leaderboard comes in from the left; the rewards leave to the right.
    N("leaderBoardPanel")->SetAnchoredPosition({-kCanvasWidth, 0.0f});
    // A tap brings the leaderboard in over 0.3 seconds while the rewards take 0.5 to leave; with
    // animTime 0 both are placed at once.
    SlidePage("leaderBoardPanel", 0.0f, animTime);
    SlidePage("rewardPanel", kCanvasWidth, animTime <= 0.0f ? 0.0f : 0.5f);
}

// The rewards slide in from wherever they stand, which after a settled leaderboard tab is 750 to
// the right.
void EventPanelController::RewardTabClick(float animTime) {
    SelectTab("rewardTab", "leaderboardTab");
    SlidePage("leaderBoardPanel", -kCanvasWidth, animTime);
    SlidePage("rewardPanel", 0.0f, animTime);
}

void EventPanelController::InitLeaderboard(const EventModel& event) {
    SetActive(N("leaderboardLoading"), true);
    // Emptied before the request, so the rows of an earlier event are not shown under the loading
    // mark.
    if (leaderboardView_) leaderboardView_->Clear();
    auto* events = EventModeController::instance;
    if (events == nullptr) return;
    std::weak_ptr<char> token = token_;
    // The event is captured by value because the answer may come after the caller's reference has
    // gone.
    events->GetLeaderboard(event.event_id,
                           [this, token, event](const std::vector<EventUserModel>& list) {
                               // A board that never arrives leaves the loading mark.
                               if (token.expired()) return;
                               SetActive(N("leaderboardLoading"), false);
                               InitLeaderboardList(event, list);
                           });
}

void EventPanelController::InitLeaderboardList(const EventModel& event,
                                               const std::vector<EventUserModel>& leaderboard) {
    auto* events = EventModeController::instance;
    if (events == nullptr || leaderboardView_ == nullptr) return;
    std::vector<EventUserModel> rows = leaderboard;
    // The player's row gets as many day scores as the first row of the board; an empty board gives
    // 0 days.
    const size_t days = leaderboard.empty() ? 0 : leaderboard.front().scores.size();
    const std::string name = GameManager::instance ? GameManager::instance->playerName : "YOU";
    // The player's own row is appended to a copy of the server's rows, so even an empty board
    // shows one row.
    rows.push_back(PlayerRow(name, events->Score(event.event_id), days));
    // A completed event is counted to its end date, so its day number does not keep growing after
    // the event is over.
    const int64_t timeLine = currentState == State::Completed ? event.end_date : events->Now();
    leaderboardView_->RetrieveDataAndUpdate(std::move(rows), event,
                                            events->GetNumberDayOfEvent(timeLine, event.event_id));
}

// Runs at the end of Init and from the minute timer. When the time runs out with the panel open,
// it takes away play and unlock without refilling the rest.
void EventPanelController::GetEndInTime() {
    auto* events = EventModeController::instance;
    if (events == nullptr) return;
    const auto remain = events->GetRemainTime(topicEvent.end_date);
    if (remain.count() >= 0) {
        eng::SetLabel(N("timeText"), "Ends in: " + DaysHoursMinutes(remain));
    } else {
        eng::SetLabel(N("timeText"), "This event has ended.");
        SetActive(N("objPlay"), false);
        SetActive(N("objUnlock"), false);
    }
}

// ---- buttons ----

void EventPanelController::AfterPlay(int result) {
    switch (static_cast<EventPlayResult>(result)) {
        case EventPlayResult::Started:
            // Callbacks and the timer are dropped before hiding, so nothing writes to the panel
            // during the game. ClosePanel is not used here, as it would also set the menu state
            // and check for an interstitial.
            StopListening();
            panel_->SetActive(false);
            break;
        case EventPlayResult::NotEnoughCash:
            event_seam::OpenFreeCash(event_place::kFreeCashPlayEvent);
            break;
        case EventPlayResult::NotRunning:
        case EventPlayResult::NotJoined:
            // The panel's picture of the event is out of date, so Init picks the right bottom
            // again.
            Init(topicEvent);
            break;
        default:
            break;  // logged by the controller; nothing was charged
    }
}

void EventPanelController::OnPlay() {
    auto* events = EventModeController::instance;
    if (events == nullptr) return;
    AfterPlay(static_cast<int>(events->PlayEvent(topicEvent, /*payFee=*/true)));
}

void EventPanelController::OnPlayByAds() {
    event_seam::PlaySFX(SoundController::sfx_tap);
    // Blocks a second tap while the advert is up. The callback enables the button again whether or
    // not the reward was earned.
    SetInteractable(N("playByAdsBtn"), false);
    std::weak_ptr<char> token = token_;
    event_seam::ShowRewardedAd(
        RewardedState::Play_Event, RewardedPlacementName::EventPlay, [this, token](bool rewarded) {
            if (token.expired()) return;
            SetInteractable(N("playByAdsBtn"), true);
            auto* events = EventModeController::instance;
            if (!rewarded || events == nullptr) return;
            // Watching the advert replaces the entry fee, hence payFee is false; the other checks
            // of PlayEvent still decide the result.
            AfterPlay(static_cast<int>(events->PlayEvent(topicEvent, /*payFee=*/false)));
        });
}

void EventPanelController::UnlockEventClick() {
    auto* events = EventModeController::instance;
    if (events == nullptr) return;
    // The two shortages lead to different places: missing soft currency opens the free cash offer,
    // missing hard currency the shop.
    switch (events->JoinByPaying(topicEvent)) {
        case EventJoinResult::Joined:
            JoinEvent();
            break;
        case EventJoinResult::NotEnoughSoft:
            event_seam::OpenFreeCash(event_place::kFreeCashJoinEvent);
            break;
        case EventJoinResult::NotEnoughHard:
            event_seam::ShowShopPanel(event_place::kShopNotEnoughGemJoinEvent);
            break;
        case EventJoinResult::NotRunning:
            Init(topicEvent);
            break;
    }
}

void EventPanelController::UnlockEventByAds() {
    event_seam::PlaySFX(SoundController::sfx_tap);
    SetInteractable(N("unlockByAdsBtn"), false);
    std::weak_ptr<char> token = token_;
    event_seam::ShowRewardedAd(RewardedState::Unlocl_Event, RewardedPlacementName::EventJoin,
                               [this, token](bool rewarded) {
                                   if (token.expired()) return;
                                   SetInteractable(N("unlockByAdsBtn"), true);
                                   auto* events = EventModeController::instance;
                                   if (!rewarded || events == nullptr) return;
                                   // The event may have ended during the advert, so its state is
                                   // tested again before joining; if it is no longer active the
                                   // panel is refilled instead.
                                   if (events->StateOf(topicEvent) != EVENT_STATE::ACTIVE) {
                                       Init(topicEvent);
                                       return;
                                   }
                                   JoinEvent();
                               });
}

void EventPanelController::JoinEvent() {
    auto* events = EventModeController::instance;
    if (events == nullptr) return;
    // Shared by the paid and the advert route; the test avoids joining a second time when the
    // player is already recorded as joined.
    if (!events->IsJoined(topicEvent.event_id)) events->JoinEvent(topicEvent);
    SetActive(N("objUnlock"), false);
    SetPlayButton(true);
    SetActive(N("rewardsTitle"), false);
    SetActive(N("tabGroup"), true);
    ShowPages(true, true);
    LeaderboardTabClick(0.0f);
    InitLeaderboard(topicEvent);
    // Play shows only once the topic's pictures are on the device.
    CheckDownloadState();
}

void EventPanelController::BuySubVipMember() {
    Init(topicEvent);
}

void EventPanelController::ClosePanel() {
    // Makes a repeated close do nothing, so the sound and the interstitial check do not run twice
    // for one visit.
    if (!IsShowing()) return;
    StopListening();
    // Must read openedFromList before the reset below, which keeps the next opening from
    // inheriting the return to the list.
    event_seam::SetMenuState(openedFromList ? menu_state::kListEvent : menu_state::kMenu);
    openedFromList = false;
    event_seam::PlaySFX(SoundController::close_popup);
    eng::ClosePanel(panel_, {}, N("eventContent"));
    event_seam::CheckShowInterstitial(event_place::kInterstitialEventsBack,
                                      InterstitialPlacementName::EventPanelClose);
}

}  // namespace glim
