/*
 * Runs the home screen: it binds the buttons and counters, carries out the start-up checks in a
 * fixed order, and leads the player into a normal or an event match. Awake finds the nodes that
 * the later steps use, and Start connects the counters before it loads stored values. Other
 * features are reached through the slots of HomeHooks, so the screen works with some of them
 * absent. Automatic popups form a chain: CheckDailyShowPopup sets isAutoShow and opens the
 * missions, and AutoShowPanel later spends that flag on one offer. A match goes from StartGame or
 * StartEventGame to the opponent panel, then through ReadyBtn to LoadScene.
 */
#include "menus/main_menu_controller.h"

#include "competition/find_competitor_panel.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/scene_manager.h"
#include "engine/screen_layout.h"
#include "menus/home_hooks.h"
#include "menus/home_sound.h"
#include "menus/setting_controller.h"
#include "menus/transistion.h"
#include "menus/ui_menu_controller.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/daily_missions.h"
#include "progression/daily_spin.h"
#include "progression/progression_keys.h"
#include "services/ad_controller.h"
#include "services/loading_ad_panel.h"
#include "services/log_tracking_event.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/hooks.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/offline_popup.h"
#include "state/popup_update_require.h"
#include "state/remote_config_controller.h"
#include "state/scene_names.h"
#include "state/world_time.h"

namespace glim {

MainMenuController* MainMenuController::instance = nullptr;

namespace {

constexpr int64_t kDay = 86400;
// How long a notice stays over the home screen.
constexpr double kNoticeSeconds = 2.0;

// A feature the home screen reaches that is not in the game yet.
void Skipped(const char* what) {
    plat::Log().info("home: {} is not in the game yet; skipped", what);
}

// Calls the slot of a feature, or says it is not there.
template <typename Slot, typename... Args>
void Reach(const Slot& slot, const char* what, Args&&... args) {
    // An empty std::function throws when called, so the test is needed and not just a courtesy to
    // the log.
    if (slot) {
        slot(std::forward<Args>(args)...);
    } else {
        Skipped(what);
    }
}

}  // namespace

// The loader and the hook both hold this object's raw pointer, so they are cleared here to keep
// them from calling into a destroyed screen. Each is cleared only if it is still this screen's, so
// a newer home screen that has taken over the loader keeps its own entry.
MainMenuController::~MainMenuController() {
    if (instance == this) instance = nullptr;
    if (auto* loader = LoadDataController::instance; loader && loader->startButton == this) {
        loader->startButton = nullptr;
    }
    if (ownsUpdateNotice_) Hooks::Get().showUpdateNotice = {};
}

void MainMenuController::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    homeUI = eng::FindNamed(root, "homeUI");
    startBtn = eng::FindNamed(root, "startBtn");
    softCurrencyText = eng::FindNamed(root, "softCurrencyText");
    hardCurrencyText = eng::FindNamed(root, "hardCurrencyText");
    trophyBarText = eng::FindNamed(root, "trophyBarText");
    fullVersionButton = eng::FindNamed(root, "fullVersionButton");
    spinButton = eng::FindNamed(root, "spinButton");
    missionDots = eng::FindNamed(root, "missionDots");
    eventModeButton = eng::FindNamed(root, "eventModeButton");
    starterPackIcon = eng::FindNamed(root, "starterPackIcon");
    notice_ = eng::FindNamed(root, "homeNotice");
    notice_->SetActive(false);
    BindButtons();
    // "sleep_mode" 1 lets the device dim and lock as usual: a desktop window never keeps the
    // screen awake, so there is nothing to switch.
}

// The lambdas capture the hooks by reference, which is sound because HomeHooks::Get returns a
// static that lives as long as the program. The slots are read at the click, not here, so a
// feature may fill or empty its slot after the buttons are bound.
void MainMenuController::BindButtons() {
    HomeHooks& hooks = HomeHooks::Get();
    eng::Node* root = node();
    subs_ += eng::OnClick(startBtn, [this] { StartGame(); });
    subs_ += eng::OnClick(fullVersionButton, [this] { VipIconOnClick(); });
    subs_ +=
        eng::OnClick(eng::FindNamed(root, "dailyMissionButton"), [this] { BottomTaskOnClick(); });
    subs_ += eng::OnClick(spinButton, [&hooks] { Reach(hooks.showDailySpin, "the daily spin"); });
    subs_ += eng::OnClick(eng::FindNamed(root, "roadmapButton"),
                          [&hooks] { Reach(hooks.showRoadmap, "the roadmap"); });
    subs_ += eng::OnClick(eng::FindNamed(root, "playerAvatarImage"),
                          [&hooks] { Reach(hooks.showProfile, "the profile"); });
    subs_ += eng::OnClick(eng::FindNamed(root, "lookbookButton"),
                          [&hooks] { Reach(hooks.showLookbook, "the lookbook"); });
    subs_ += eng::OnClick(starterPackIcon, [&hooks] {
        Reach(hooks.showStarterPack, "the starter pack", std::string("click_home"));
    });
    subs_ += eng::OnClick(eventModeButton, [&hooks] {
        // The event list deals with missing server time itself, so the clock is looked at here
        // only when the slot is empty. Then the player gets the offline popup if one exists, and
        // otherwise just a log line.
        if (hooks.showEventList) {
            hooks.showEventList();
            return;
        }
        // The event list opens on the offline popup while the server time is missing.
        auto* time = WorldTime::instance;
        if ((time == nullptr || time->currentState != WorldTime::State::Success) &&
            OfflinePopup::instance) {
            OfflinePopup::instance->Show();
            return;
        }
        Skipped("the event list");
    });
    subs_ += eng::OnClick(eng::FindNamed(root, "settingsButton"), [] {
        if (SettingController::instance) SettingController::instance->OpenPanel();
    });
}

void MainMenuController::BindCounters() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) return;
    // Tolerates null nodes, because the shop, roadmap and event texts stay unset until their
    // panels provide them. The handlers below read those members at each change, so a text set
    // later is picked up without connecting again.
    auto show = [](std::initializer_list<eng::Node*> texts, int value) {
        for (eng::Node* text : texts) {
            if (text) eng::SetLabel(text, std::to_string(value));
        }
    };
    // The shop, roadmap and event counters are set on this object by those panels.
    counters_ += gm->onSoftCurrencyChanged.Connect([this, show](int value) {
        show({softCurrencyText, softCurrencyTextShop, softCurrencyTextRoadmap,
              softCurrencyTextEventActive},
             value);
    });
    counters_ += gm->onHardCurrencyChanged.Connect([this, show](int value) {
        show({hardCurrencyText, hardCurrencyEventText, hardCurrencyTextShop,
              hardCurrencyTextRoadmap},
             value);
    });
    counters_ +=
        gm->onTrophiesChanged.Connect([this, show](int value) { show({trophyBarText}, value); });
    counters_ += gm->onPlayerAvatarChanged.Connect([this](const Picture& picture) {
        // Fetched on each change instead of being captured, so the handler does nothing while
        // there is no menu controller, and it skips empty avatar entries.
        if (!UIMenuController::instance) return;
        for (eng::Node* avatar : UIMenuController::instance->playerAvatar) {
            if (auto* image = avatar ? avatar->GetComponent<eng::Image>() : nullptr) {
                image->sprite = picture;
            }
        }
    });
}

// The numbered steps depend on what comes before them. The counters are connected ahead of the
// avatar and the stored balances, so any change signal raised while these load finds its handlers
// in place.
void MainMenuController::Start() {
    const Services& services = objects_.services();
    plat::Preferences* prefs = services.preferences;
    // The update notice is this screen's: the player state makes it visible on its start,
    // which comes with the first home screen of the run.
    Hooks::Get().showUpdateNotice = [this] {
        if (popupUpdateRequire) popupUpdateRequire->Show();
    };
    // Tells the destructor that the hook holds this screen's lambda; a screen destroyed before its
    // Start leaves the hook as it was.
    ownsUpdateNotice_ = true;
    objects_.CreateMenuObjects(sampleAvatars_);
    BindCounters();
    GameManager* gm = GameManager::instance;

    // 1. The interstitial of the return from a match.
    if (AdController::instance && AdController::instance->isPendingShowFullAds) CheckAds();
    // 2. The daily-spin reset.
    UnlockByLevel();
    // 3. The avatar: an index beyond the pictures falls back to the first one.
    if (gm != nullptr && prefs != nullptr && !gm->sampleAvatars.empty()) {
        // A stored index can outlive a change in the picture list. With 5 pictures, index 4 is
        // used as it is, while 5 or -1 logs a warning and shows picture 0. The outer check on an
        // empty list makes index 0 valid here.
        const int id = prefs->GetInt(GameManager::avatarIDKey, 0);
        const bool known = id >= 0 && static_cast<size_t>(id) < gm->sampleAvatars.size();
        if (!known) plat::Log().warn("AVATAR_ID {} has no avatar; showing avatar 0", id);
        gm->playerAvatarChange(gm->sampleAvatars[known ? id : 0]);
    }
    // 4. Name, balances and trophies as stored.
    if (gm != nullptr) {
        gm->GetValue();
        RefreshPlayerName();
    }
    // 5. Unclaimed missions.
    if (prefs != nullptr && prefs->GetInt(progression_keys::kStartMissionTime, 0) != 0) {
        CheckMissionDone();
    }
    // 6. (Input is single-touch in this engine.) 7. The home music.
    if (SoundController* sound = SoundController::instance) {
        sound->PlayMusic(SoundController::bgm_home);
    }
    // 8. The store connection.
    Reach(HomeHooks::Get().initializePurchasing, "the store connection");
    // 9. The daily VIP reward.
    CheckFirstOpenAppInDay();
    // 10. The VIP button.
    ChangeFullVersionButton(prefs != nullptr && prefs->GetBool(pref::kFullVersion, false));
    // 11. A VIP purchase while the screen is up.
    if (HomeHooks::Get().connectBuyFullVersion) {
        // The subscription lasts as long as this Connection, so the member has to be kept;
        // OnDisable drops it.
        buyFullVersion_ =
            HomeHooks::Get().connectBuyFullVersion([this] { UpgradeVipMemberSuccess(); });
    }

    // The content loader's start-up load holds the start button until it has the lists.
    if (LoadDataController* loader = LoadDataController::instance) {
        loader->startButton = this;
        // The load can finish after the screen is gone. The node reference is tested before the
        // member is touched, since the captured pointer alone can't tell. Until loaded_ is set,
        // IsInteractive reports false.
        loader->Start([this, ref = node()->Ref()] {
            if (ref) loaded_ = true;
        });
    } else {
        loaded_ = true;
    }

    // Without feature tutorials to decide when, the daily popups follow the start-up.
    if (!HomeHooks::Get().featureTutorialsDriveDailyPopups) {
        CheckDailyShowPopup();
        AutoOpenEventActivePanel();
    }
}

void MainMenuController::OnDisable() {
    buyFullVersion_.Disconnect();
}

// Static, so callers may ask when no home screen exists and get false. Otherwise the content must
// be loaded, the start button must be interactable and the screen must be active in the hierarchy.
bool MainMenuController::IsInteractive() {
    const MainMenuController* self = instance;
    if (self == nullptr || !self->loaded_ || self->startBtn == nullptr) return false;
    const auto* button = self->startBtn->GetComponent<eng::Button>();
    return button != nullptr && button->interactable && self->node()->activeInHierarchy();
}

void MainMenuController::SetInteractable(bool interactable) {
    if (startBtn == nullptr) return;
    eng::ButtonOf(startBtn)->interactable = interactable;
}

// Gives 0 when there is no clock. CheckStarterPackPanelAutoOpen relies on this: time 0 is not a
// later day than the last showing, so no offer opens without a clock.
int64_t MainMenuController::LocalNow() const {
    return WorldTime::instance ? WorldTime::instance->GetLocalUnixTime() : 0;
}

// Shows the ad only when several conditions hold together: no full version, interstitials switched
// on remotely, a return from a match that maps to a placement name, and an ad ready under that
// name. Another return reason leaves the name null and ends the attempt without an ad.
void MainMenuController::CheckAds() {
    const Services& services = objects_.services();
    if (services.preferences && services.preferences->GetBool(pref::kFullVersion, false)) return;
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr || remote->activeInterstitial != 1 || GameManager::instance == nullptr) {
        return;
    }
    const InterstitialPlacementName placement = GameManager::instance->returnHomePlacement;
    const char* name = placement == InterstitialPlacementName::BackHome    ? "Home_Screen"
                       : placement == InterstitialPlacementName::QuitMatch ? "Exit_Game"
                                                                           : nullptr;
    AdController* ads = AdController::instance;
    if (name != nullptr && ads != nullptr && ads->InterstitialAdAvailable(name) &&
        UIMenuController::instance && UIMenuController::instance->loadingAdPanel) {
        UIMenuController::instance->loadingAdPanel->ShowPanel(placement);
    }
}

void MainMenuController::UnlockByLevel() {
    const Services& services = objects_.services();
    // Child 3 is a marker this screen never shows; child 4 is the free-spin badge.
    if (spinButton->ChildCount() > 3) spinButton->Child(3)->SetActive(false);
    if (services.preferences == nullptr) return;
    // The reset comes before the badge is set, so that the free-spin state shown is today's and
    // not yesterday's.
    DailySpin::ResetIfNewDay(services);
    if (spinButton->ChildCount() > 4) {
        spinButton->Child(4)->SetActive(DailySpin::SpinAvailable(services));
    }
}

// Without mission data there is nothing to judge, so the dot keeps the state it had.
void MainMenuController::CheckMissionDone() {
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr || remote->dailyMissionData.listMissionByDay.empty()) return;
    missionDots->SetActive(
        DailyMissions::HasClaimableTask(objects_.services(), remote->dailyMissionData));
}

void MainMenuController::CheckFirstOpenAppInDay() {
    plat::Preferences* prefs = objects_.services().preferences;
    auto* time = WorldTime::instance;
    if (prefs == nullptr || time == nullptr) return;
    // The day is the server's: until its clock is in there is no day to judge (the device's
    // could be set anywhere), so the check waits for it instead of being skipped for the visit.
    if (time->currentState != WorldTime::State::Success) {
        // The timer calls this same method again, so the check repeats at this interval until the
        // server time is in.
        node()->After(kCalendarPollSeconds, [this] { CheckFirstOpenAppInDay(); });
        return;
    }
    const int64_t now = time->GetCurrentUnixTime();
    if (prefs->GetInt(LAST_DAY_JOIN_GAME, 0) == 0) {
        prefs->SetInt(LAST_DAY_JOIN_GAME, static_cast<int>(WorldTime::RoundDownUnixTime(now)));
    }
    // The extra second makes the limit strict. With 864000 stored, a visit at 950400 is 86400
    // seconds later and still returns, while one at 950401 goes on. The new day is stored before
    // the VIP test, so the day counts as used whether or not the popup can be shown.
    if (now - prefs->GetInt(LAST_DAY_JOIN_GAME, 0) < kDay + 1) return;
    prefs->SetInt(LAST_DAY_JOIN_GAME, static_cast<int>(WorldTime::RoundDownUnixTime(now)));
    if (prefs->GetBool(pref::kFullVersion, false) &&
        prefs->GetBool(progression_keys::kIsTutDone, false)) {
        Reach(HomeHooks::Get().showVipMemberPopup, "the daily VIP reward popup");
    }
}

// Also switches the button off once the full version is owned, so VipIconOnClick can't be reached
// from it again.
void MainMenuController::ChangeFullVersionButton(bool isFullVersion) {
    // Child 1 is the button's label.
    if (fullVersionButton->ChildCount() > 1) {
        eng::SetLabel(fullVersionButton->Child(1), isFullVersion ? "Purchased" : "Upgrade");
    }
    eng::ButtonOf(fullVersionButton)->interactable = !isFullVersion;
}

// A player who hasn't played yet gets the tutorial in place of the daily chain, and the starter
// pack icon is hidden meanwhile. For others the missions open when more than kMissionDaySeconds
// have passed since the stored start and the network is reachable. With no stored start, began is
// 0 and the time test passes for any present-day clock.
void MainMenuController::CheckDailyShowPopup() {
    const Services& services = objects_.services();
    plat::Preferences* prefs = services.preferences;
    if (prefs == nullptr) return;
    HomeHooks& hooks = HomeHooks::Get();
    if (prefs->GetInt(pref::kFirstTimePlayGame, 0) == 0) {
        starterPackIcon->SetActive(false);
        Reach(hooks.showTutorialMainMenu, "the home-screen tutorial");
        return;
    }
    auto* time = WorldTime::instance;
    if (time == nullptr) return;
    // After a failed time request the device's clock stands in, so the chain isn't blocked by that
    // failure alone.
    const int64_t now = time->currentState == WorldTime::State::Failed ? time->GetLocalUnixTime()
                                                                       : time->GetCurrentUnixTime();
    const int64_t began = prefs->GetInt(progression_keys::kStartMissionTime, 0);
    const bool online = services.device != nullptr && services.device->IsNetworkReachable();
    if (began + kMissionDaySeconds < now && online) {
        // Tested before isAutoShow is set, so a missing missions panel doesn't leave the chain
        // marked as started with nothing open to carry it on.
        if (!hooks.showDailyMissions) {
            Skipped("the daily missions");
            return;
        }
        // The chain (missions, then the starter pack or the VIP offer) starts now; a login
        // calendar already up is closed first.
        isAutoShow = true;
        ShowMissionsWhenCalendarCloses();
    }
}

// Waits by polling, since the calendar's slot can tell whether it is up but offers no signal for
// its closing. The hooks are looked up again on each pass because a feature may empty its slot
// during the wait, which is why showDailyMissions is tested once more.
void MainMenuController::ShowMissionsWhenCalendarCloses() {
    const HomeHooks& hooks = HomeHooks::Get();
    if (hooks.dailyLoginOpen && hooks.dailyLoginOpen()) {
        node()->After(kCalendarPollSeconds, [this] { ShowMissionsWhenCalendarCloses(); });
        return;
    }
    if (!hooks.showDailyMissions) return;
    OnOffCanvasGemsBar(true);
    hooks.showDailyMissions("auto_show");
}

void MainMenuController::AutoOpenEventActivePanel() {
    plat::Preferences* prefs = objects_.services().preferences;
    auto* remote = RemoteConfigController::instance;
    if (prefs == nullptr || remote == nullptr) return;
    // Holds the event number of a won event match until its panel has been opened.
    const int previous = prefs->GetInt(menu_keys::kPreviousMatch, 0);
    // 0 means no event match was won: an event numbered 0 is never taken for it.
    if (previous == 0) return;
    for (const EventModel& event : remote->eventModeData.current) {
        if (event.event_id != previous) continue;
        if (!HomeHooks::Get().showEventPanel) {
            Skipped("the event panel");
            return;
        }
        HomeHooks::Get().showEventPanel(event);
        // Cleared only after the panel was asked to open, so the win is shown once. If the slot is
        // empty or the event isn't in the current list, the number stays stored and a later visit
        // can try again.
        prefs->SetInt(menu_keys::kPreviousMatch, 0);
        return;
    }
}

// Second link of the chain: offers the starter pack to those who haven't bought it, and the VIP
// offer to those who have the pack but not the full version. The flag is lowered even when the
// starter pack declines to open because it was already shown today, so the chain doesn't move on
// to the VIP offer instead.
void MainMenuController::AutoShowPanel() {
    if (!isAutoShow) return;
    plat::Preferences* prefs = objects_.services().preferences;
    if (prefs == nullptr) return;
    if (!prefs->GetBool(menu_keys::kStarterPackBought, false)) {
        CheckStarterPackPanelAutoOpen();
        isAutoShow = false;
    } else if (!prefs->GetBool(pref::kFullVersion, false)) {
        ShowPopupPremium(kAutoShow);
        isAutoShow = false;
    }
}

void MainMenuController::CheckStarterPackPanelAutoOpen() {
    plat::Preferences* prefs = objects_.services().preferences;
    if (prefs == nullptr) return;
    const int64_t now = LocalNow();
    const int64_t last = prefs->GetInt(menu_keys::kAutoShowStarterPack, 0);
    // Compares days, not elapsed seconds, so the wait between two showings may be shorter than 24
    // hours. A device clock set back also lands here and shows nothing.
    if (WorldTime::GetDayFromUnixTime(now) <= WorldTime::GetDayFromUnixTime(last)) return;
    if (!HomeHooks::Get().showStarterPack) {
        Skipped("the starter pack");
        return;
    }
    HomeHooks::Get().showStarterPack("auto_show");
    isAutoShowStarterPack = true;
    prefs->SetInt(menu_keys::kAutoShowStarterPack, static_cast<int>(now));
}

void MainMenuController::OnOffCanvasGemsBar(bool value) {
    if (UIMenuController::instance) UIMenuController::instance->SetCurrencyBarsOnTop(value);
}

// The start button is switched off before the opponent panel is asked for, so a second tap can't
// start another search. If the panel is missing or refuses, the menu state and the button are put
// back; otherwise the player would be stuck on a home screen that can't start a match. Clearing
// isEventMode makes ReadyBtn treat this as a normal match.
void MainMenuController::StartGame() {
    if (LoadDataController::instance) LoadDataController::instance->isEventMode = false;
    if (UIMenuController::instance) {
        UIMenuController::instance->stateMenu = UIMenuController::STATE_MENU::None;
    }
    PlaySfx(SoundController::sfx_tap);
    SetInteractable(false);
    if (HomeHooks::Get().hideTutorialMainMenu) HomeHooks::Get().hideTutorialMainMenu();
    FindCompetitorPanel* panel = FindCompetitorPanel::instance;
    if (panel == nullptr || !panel->ShowPanel()) {
        // Nothing to play: the player stays on the home screen and is told why.
        if (UIMenuController::instance) {
            UIMenuController::instance->stateMenu = UIMenuController::STATE_MENU::Menu;
        }
        SetInteractable(true);
        ShowNotice(FindCompetitorPanel::kNoTopicText);
    }
}

void MainMenuController::StartEventGame(const EventModel& eventData) {
    LoadDataController* loader = LoadDataController::instance;
    // The loader goes first, and a refusal leaves the screen untouched. After it accepts,
    // currentEventTopic is kept for ReadyBtn, which looks up the topic's name by it.
    if (loader == nullptr || !loader->StartEventGame(eventData)) return;
    currentEventTopic = eventData.topic_id;
    OnOffCanvasGemsBar(false);
    if (Transistion::instance) Transistion::instance->styleName = eventData.name;
    if (FindCompetitorPanel::instance) FindCompetitorPanel::instance->ShowPanel();
}

// Logs the start with the topic's name, then fades the music and leaves. An event topic missing
// from the loader's table is logged with an empty name, and the match still starts. Without a
// transition object the scene is loaded directly.
void MainMenuController::ReadyBtn() {
    LoadDataController* loader = LoadDataController::instance;
    const bool eventMatch = loader != nullptr && loader->isEventMode;
    std::string topicValue;
    if (eventMatch) {
        if (auto it = loader->topicData.find(currentEventTopic); it != loader->topicData.end()) {
            topicValue = it->second.name;
        }
    } else if (loader != nullptr) {
        topicValue = loader->topic.name;
    }
    if (LogTrackingEvent* log = LogTrackingEvent::instance) {
        log->LogEvent(eventMatch ? ev::event_start_match : ev::normal_start_match,
                      {TrackingParameter(param::topic_value, topicValue)});
    }
    PlaySfx(SoundController::sfx_tap);
    if (SoundController* sound = SoundController::instance) sound->FadeOutMusic();
    if (Transistion::instance) {
        Transistion::instance->StartLoad();
    } else {
        LoadScene();
    }
}

void MainMenuController::LoadScene() {
    // Hidden before the load is requested, so the home screen doesn't show behind the change of
    // scene.
    homeUI->SetActive(false);
    if (eng::SceneManager* scenes = objects_.services().scenes) scenes->LoadScene(kSceneGamePlay);
}

void MainMenuController::ShowPopupPremium(int action) {
    Reach(HomeHooks::Get().showPopupPremium, "the VIP offer", action);
}

void MainMenuController::BottomTaskOnClick() {
    if (!HomeHooks::Get().showDailyMissions) {
        Skipped("the daily missions");
        return;
    }
    HomeHooks::Get().showDailyMissions("click_home");
    OnOffCanvasGemsBar(true);
}

void MainMenuController::CloseLoadingAds() {
    if (UIMenuController::instance) UIMenuController::instance->CloseLoadingAds();
}

// Brings the open screen up to date after a purchase, without a reload. The offer is hidden before
// the roadmap reopens, so it doesn't stay up over it. These slots are skipped silently when empty,
// unlike calls through Reach. A restored purchase refreshes the same things but doesn't bring up
// the reward popup, which is kept for a first purchase with the tutorial done.
void MainMenuController::UpgradeVipMemberSuccess() {
    HomeHooks& hooks = HomeHooks::Get();
    ChangeFullVersionButton(true);
    if (UIMenuController::instance) UIMenuController::instance->ApplySafeArea();
    if (hooks.hidePopupPremium) hooks.hidePopupPremium();
    if (hooks.reopenRoadmapIfMarked) hooks.reopenRoadmapIfMarked();
    if (hooks.dailyMissionsInit) hooks.dailyMissionsInit();
    if (hooks.setDotRoadmap) hooks.setDotRoadmap();
    plat::Preferences* prefs = objects_.services().preferences;
    const bool first = hooks.isFirstPurchase && hooks.isFirstPurchase();
    if (first && prefs && prefs->GetBool(progression_keys::kIsTutDone, false)) {
        Reach(hooks.showVipMemberPopup, "the daily VIP reward popup");
    }
}

void MainMenuController::RefreshPlayerName() {
    if (GameManager* gm = GameManager::instance) {
        eng::SetLabel(eng::FindNamed(node(), "playerNameText"), gm->playerName);
    }
}

void MainMenuController::ShowNotice(const std::string& text) {
    eng::SetLabel(notice_, text);
    notice_->SetActive(true);
    // Drops the timer of an earlier notice. Without this, a notice shown 1.5 seconds after another
    // would vanish after half a second, when the first one's 2 seconds ran out; now it gets its
    // full time.
    notice_->CancelTimers();
    eng::NodeRef ref = notice_->Ref();
    notice_->After(kNoticeSeconds, [ref] {
        if (eng::Node* n = ref.get()) n->SetActive(false);
    });
}

}  // namespace glim
