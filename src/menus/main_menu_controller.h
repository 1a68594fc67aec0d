#pragma once
// The home screen: the hub from which matches start and the daily features, the shop, the
// roadmap and the VIP offer are reached. On every visit it refreshes the player's state,
// resets the daily spin on a new day, shows the pending interstitial of a return from a match,
// marks unclaimed missions and decides which popups open by themselves; it hands off to the
// match through the versus transition.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "menus/menu_keys.h"
#include "state/long_lived_objects.h"
#include "state/picture.h"
#include "state/records/event_model.h"
#include "state/start_button.h"

namespace eng {
class Node;
}

namespace glim {

class PopupUpdateRequire;

class MainMenuController : public eng::Component, public IStartButton {
  public:
    static constexpr const char* kLayout = "screens/menus/main_menu.json";
    // The hub's nodes, the panel manager's among them (it rides on this layout).
    static constexpr std::array kNodes = {"homeScreen",
                                          "homeUI",
                                          "startBtn",
                                          "softCurrencyText",
                                          "hardCurrencyText",
                                          "trophyBarText",
                                          "fullVersionButton",
                                          "spinButton",
                                          "missionDots",
                                          "eventModeButton",
                                          "starterPackIcon",
                                          "dailyMissionButton",
                                          "lookbookButton",
                                          "playerAvatarImage",
                                          "playerNameText",
                                          "settingsButton",
                                          "roadmapButton",
                                          "shopButton",
                                          "homeNotice",
                                          "topBar",
                                          "softCurrencyBar",
                                          "hardCurrencyBar",
                                          "addGemButton",
                                          "addCashButton",
                                          "panels"};
    static constexpr const char* LAST_DAY_JOIN_GAME = menu_keys::kLastDayJoinGame;
    // Daily missions are due again this long after they began.
    static constexpr int kMissionDaySeconds = 57600;
    // How often a popup that waits (for the calendar to close, for server time) looks again.
    static constexpr double kCalendarPollSeconds = 0.25;
    // SubscriptionOpenAction values the home screen opens the VIP offer with.
    static constexpr int kClickHome = 4;
    static constexpr int kClickProfile = 6;
    static constexpr int kAutoShow = 8;

    static MainMenuController* instance;

    // `sampleAvatars`: the avatar pictures in unlock order, handed to the player state.
    MainMenuController(LongLivedObjects& objects, std::vector<Picture> sampleAvatars)
        : objects_(objects), sampleAvatars_(std::move(sampleAvatars)) {}
    ~MainMenuController() override;

    eng::Node* homeUI = nullptr;
    eng::Node* startBtn = nullptr;
    eng::Node* softCurrencyText = nullptr;
    eng::Node* softCurrencyTextShop = nullptr;
    eng::Node* softCurrencyTextRoadmap = nullptr;
    eng::Node* softCurrencyTextEventActive = nullptr;
    eng::Node* hardCurrencyText = nullptr;
    eng::Node* hardCurrencyEventText = nullptr;
    eng::Node* hardCurrencyTextShop = nullptr;
    eng::Node* hardCurrencyTextRoadmap = nullptr;
    eng::Node* trophyBarText = nullptr;
    eng::Node* fullVersionButton = nullptr;
    eng::Node* spinButton = nullptr;
    int currentEventTopic = 0;
    eng::Node* missionDots = nullptr;
    bool isAutoShow = false;
    bool isAutoShowStarterPack = false;
    eng::Node* eventModeButton = nullptr;
    eng::Node* starterPackIcon = nullptr;
    // The update notice (a PopupUpdateRequire), once the scene has added it.
    PopupUpdateRequire* popupUpdateRequire = nullptr;

    void CheckAds();
    // The daily-spin reset.
    void UnlockByLevel();
    void CheckMissionDone();
    // The daily VIP reward popup, on the first visit of each new server day.
    void CheckFirstOpenAppInDay();
    void ChangeFullVersionButton(bool isFullVersion);
    void CheckDailyShowPopup();
    // The automatic missions panel, once no login calendar is up.
    void ShowMissionsWhenCalendarCloses();
    void AutoOpenEventActivePanel();
    // The automatically opened daily missions were closed.
    void AutoShowPanel();
    void CheckStarterPackPanelAutoOpen();
    void OnOffCanvasGemsBar(bool value);
    void StartGame();
    void StartEventGame(const EventModel& eventData);
    // The opponent has been found: the match starts through the transition.
    void ReadyBtn();
    // The transition has covered the screen.
    void LoadScene();
    void ShowPopupPremium(int action);
    void VipIconOnClick() { ShowPopupPremium(kClickHome); }
    void ProfileVipBannerOnClick() { ShowPopupPremium(kClickProfile); }
    void BottomTaskOnClick();
    void CloseLoadingAds();
    void UpgradeVipMemberSuccess();
    // A short notice over the home screen ("no advert ready", "no topic open").
    void ShowNotice(const std::string& text);
    // The player's name as the player state holds it (after a rename).
    void RefreshPlayerName();

    // The content loader's hold on the start button.
    void SetInteractable(bool interactable) override;
    // True once the home screen responds: in place, its content loaded, the start button on.
    static bool IsInteractive();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

  private:
    void BindCounters();
    void BindButtons();
    int64_t LocalNow() const;

    LongLivedObjects& objects_;
    std::vector<Picture> sampleAvatars_;
    eng::Subscriptions subs_;
    eng::Subscriptions counters_;
    eng::Connection buyFullVersion_;
    eng::Node* notice_ = nullptr;
    bool loaded_ = false;
    bool ownsUpdateNotice_ = false;
};

}  // namespace glim
