#pragma once
// What the home screen asks of the features that plug into it (store, VIP, roadmap, events,
// daily rewards, tutorials). Each feature's component fills its slots when it comes up on the
// home screen and empties them when it goes; an empty slot means the feature is not in the
// game (or not on this screen), and the home screen skips the call with one log line.
#include <functional>
#include <string>

#include "engine/connection.h"
#include "state/records/event_model.h"

namespace glim {

struct HomeHooks {
    // --- the chain of automatic popups --------------------------------------------------
    // The daily VIP reward popup, shown with the common popup animation.
    std::function<void()> showVipMemberPopup;
    // The daily-missions panel: its action source is set ("auto_show", "click_home"), then it
    // is shown.
    std::function<void(const std::string& actionSource)> showDailyMissions;
    std::function<bool()> dailyMissionsOpen;
    // The login calendar is up (it opens by itself when a day's reward is due).
    std::function<bool()> dailyLoginOpen;
    // The daily missions rebuild their list (VIP bought).
    std::function<void()> dailyMissionsInit;
    // The home-screen tutorial panel of the first launch.
    std::function<void()> showTutorialMainMenu;
    std::function<void()> hideTutorialMainMenu;
    // The feature tutorials call CheckDailyShowPopup and AutoOpenEventActivePanel themselves
    // once none of their hands points at a button; unset, the home screen calls them.
    bool featureTutorialsDriveDailyPopups = false;
    // The starter-pack offer, shown with its action source ("auto_show").
    std::function<void(const std::string& actionSource)> showStarterPack;
    // The VIP offer, opened from `action` (a SubscriptionOpenAction value); and hidden.
    std::function<void(int action)> showPopupPremium;
    std::function<void()> hidePopupPremium;
    // The panel of an event (the event menu).
    std::function<void(const EventModel& event)> showEventPanel;
    // The event list; it shows the offline popup itself when the server time is missing.
    std::function<void()> showEventList;

    // --- purchases -------------------------------------------------------------------------
    // IAPController.InitializePurchasing (returns at once when already connected).
    std::function<void()> initializePurchasing;
    // Subscribes to IAPController.OnBuyFullVersion for as long as the Connection lives.
    std::function<eng::Connection(std::function<void()>)> connectBuyFullVersion;
    // IAPController.isFirst: the last VIP purchase was a new one (not a restore).
    std::function<bool()> isFirstPurchase;
    // The shared purchase panels of the home screen (the store's purchase panels fill these).
    std::function<void(int value, const std::string& typeCurrency)> showCongratulationPanel;
    std::function<void()> closeCongratulationPanel;
    std::function<void()> showFailedPanel;
    std::function<void()> closeFailedPanel;
    std::function<void()> showLoadingPanel;
    std::function<void()> closeLoadingPanel;
    std::function<void(const std::string& text)> showRestoreResult;

    // --- other areas reached from the home screen ------------------------------------------
    // The shop, opened from `placement` (a PlacementOpenShop value), and closed.
    std::function<void(int placement)> showShop;
    std::function<void()> closeShop;
    std::function<void()> showRoadmap;
    // The roadmap reopens when it asked to (VIP bought from it), and recomputes its dot.
    std::function<void()> reopenRoadmapIfMarked;
    std::function<void()> setDotRoadmap;
    std::function<void()> showDailySpin;
    std::function<void()> showProfile;
    std::function<void()> showLookbook;
    // The sharing of what the screen shows (a look of the lookbook): the share sheet, and a
    // photo saved to the gallery.
    std::function<void()> shareLook;
    std::function<void()> takePhoto;

    // The one set of slots of the running game.
    static HomeHooks& Get() {
        static HomeHooks hooks;
        return hooks;
    }
};

}  // namespace glim
