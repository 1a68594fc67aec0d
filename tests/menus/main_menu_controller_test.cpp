/*
 * Checks what the home screen shows from stored state and what it opens by itself.
 * RecordFeatures() fills the feature hooks with a recorder, so no real popup opens and w.asked
 * lists the requests in order. It must come after the HomeWorld constructor, which resets the
 * hooks, and before Home(), which may already ask for something. Preferences are seeded before
 * Home() as well, and steps that a closing panel or a passing day would trigger are called
 * directly on the controller.
 */
#include "menus/main_menu_controller.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/signal.h"
#include "home_world.h"
#include "menus/ui_menu_controller.h"
#include "state/game_manager.h"
#include "state/remote_config_controller.h"

namespace glim {
namespace {

using test::HomeWorld;

// A missing node, or one without a Button, counts as not interactable. Find() reports a missing
// node by name, so such a failure can be told apart.
bool Interactable(eng::Node* node) {
    auto* button = node ? node->GetComponent<eng::Button>() : nullptr;
    return button != nullptr && button->interactable;
}

TEST(MainMenuController, FirstVisitShowsTheStoredStateAndTheFirstLaunchLook) {
    HomeWorld w;
    w.RecordFeatures();
    w.Home();
    ASSERT_EQ(w.Scene(), kSceneMainMenu);
    // Nothing is stored beforehand, so these are the starting balances. The soft currency is also
    // written back to the preferences, as checked below.
    EXPECT_EQ(w.Text("softCurrencyText"), "1000");
    EXPECT_EQ(w.Text("hardCurrencyText"), "10");
    EXPECT_EQ(w.Text("trophyBarText"), "0");
    // The name is generated, so only its form is checked: \"Player\" and exactly six digits.
    EXPECT_TRUE(std::regex_match(w.Text("playerNameText"), std::regex("Player[0-9]{6}")));
    EXPECT_EQ(w.fake.preferences.GetInt("SOFT_CURRENCY_VALUE"), 1000);
    // No match finished yet: the tutorial, no starter pack, nothing else opens by itself.
    EXPECT_EQ(w.asked, std::vector<std::string>{"tutorial"});
    EXPECT_FALSE(w.Active("starterPackIcon"));
    EXPECT_EQ(w.Text("fullVersionButton#1"), "Upgrade");
    EXPECT_TRUE(Interactable(w.Find("fullVersionButton")));
    // Never spun: the free spin is waiting; the marker is never shown here.
    EXPECT_TRUE(w.Active("spinButton#4"));
    EXPECT_FALSE(w.Active("spinButton#3"));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(w.fake.preferences.GetInt("isSpin", -1), 0);
    EXPECT_TRUE(MainMenuController::IsInteractive());
    EXPECT_TRUE(Interactable(w.Find("startBtn")));
}

TEST(MainMenuController, CountersFollowTheSettersAndTheAvatarFallsBackToTheFirst) {
    HomeWorld w;
    w.fake.preferences.SetInt("AVATAR_ID", 99);  // a remote table that shrank
    w.Home();
    // The change notices are raised by hand, without a purchase or a match, so the labels have to
    // follow the value passed to them.
    GameManager::instance->softCurrencyChanged(1234);
    GameManager::instance->hardCurrencyChanged(55);
    GameManager::instance->trophiesChanged(7);
    EXPECT_EQ(w.Text("softCurrencyText"), "1234");
    EXPECT_EQ(w.Text("hardCurrencyText"), "55");
    EXPECT_EQ(w.Text("trophyBarText"), "7");
    auto* avatar = w.Find("playerAvatarImage")->GetComponent<eng::Image>();
    // The first avatar is read right after this, so an empty list must stop the test here.
    ASSERT_FALSE(GameManager::instance->sampleAvatars.empty());
    EXPECT_EQ(avatar->sprite, GameManager::instance->sampleAvatars[0]);
}

TEST(MainMenuController, VipButtonSpinBadgeAndMissionDot) {
    struct Case {
        const char* name;
        bool vip;
        std::string lastSpin;
        bool spun;
        int missionDay;  // 0: missions never generated
        int progress;
        bool claimed;
        bool badge, dot;
    };
    // The device clock stands at 1 January 2026, so \"01-01-2026\" is today in day-month-year
    // order. The badge needs only one of two reasons: a stored day other than today, as in the
    // second row, or isSpin being false, as in the third and fourth.
    const Case cases[] = {
        {"spun today", false, "01-01-2026", true, 0, 0, false, false, false},
        {"spun yesterday", false, "31-12-2025", true, 0, 0, false, true, false},
        {"mission done", true, "01-01-2026", false, 1, 99, false, true, true},
        {"mission claimed", true, "01-01-2026", false, 1, 99, true, true, false},
        {"day beyond the table", false, "01-01-2026", true, 40, 99, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeWorld w;
        auto& prefs = w.fake.preferences;
        prefs.SetBool("FULL_VERSION", c.vip);
        prefs.SetString("LAST_SPIN", c.lastSpin);
        prefs.SetBool("isSpin", c.spun);
        // The mission table is read from the remote config instance below, which exists only once
        // the boot objects do. Home() comes last, so the screen sees everything seeded here.
        w.objects->CreateBootObjects();
        const auto& days = RemoteConfigController::instance->dailyMissionData.listMissionByDay;
        ASSERT_FALSE(days.empty());
        // Day 0 leaves the mission keys unset, and the dot has to stay off.
        if (c.missionDay != 0) {
            prefs.SetInt("START_MISSION_TIME", static_cast<int>(HomeWorld::kNow));
            prefs.SetInt("MISSION_DAY", c.missionDay);
            // Every mission of the table's days is done (or claimed) in this case.
            for (const auto& day : days) {
                // All days of the table are filled because the row with day 40 lies past its end
                // and must still light the dot, whichever day the screen falls back to.
                for (const auto& mission : day.missions) {
                    prefs.SetInt(mission.missionType, c.progress);
                    prefs.SetBool(mission.missionType + "_CLAIM", c.claimed);
                }
            }
        }
        w.Home();
        EXPECT_EQ(w.Text("fullVersionButton#1"), c.vip ? "Purchased" : "Upgrade");
        EXPECT_EQ(Interactable(w.Find("fullVersionButton")), !c.vip);
        EXPECT_EQ(w.Active("spinButton#4"), c.badge);
        EXPECT_EQ(w.Active("missionDots"), c.dot);
    }
}

TEST(MainMenuController, AutomaticPopupsInTheirOrder) {
    struct Case {
        const char* name;
        bool online;
        int missionsBegan;  // seconds before now
        bool starterBought, vip;
        int starterShownDaysAgo;
        std::vector<std::string> atStart, afterMissionsClose;
    };
    // The rows differ in one or two facts each. In the last one the starter pack is neither bought
    // nor shown today, yet nothing follows: the chain goes on only if the missions opened on this
    // visit.
    const Case cases[] = {
        {"missions due: then the starter pack",
         true,
         60000,
         false,
         false,
         3,
         {"missions auto_show"},
         {"missions auto_show", "starter auto_show"}},
        {"starter pack already shown today",
         true,
         60000,
         false,
         false,
         0,
         {"missions auto_show"},
         {"missions auto_show"}},
        {"starter pack bought: the VIP offer",
         true,
         60000,
         true,
         false,
         3,
         {"missions auto_show"},
         {"missions auto_show", "vip offer 8"}},
        {"bought and VIP: nothing more",
         true,
         60000,
         true,
         true,
         3,
         {"missions auto_show"},
         {"missions auto_show"}},
        {"no network: no missions, nothing after", false, 60000, false, false, 3, {}, {}},
        {"missions not due yet", true, 1000, false, false, 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeWorld w;
        w.RecordFeatures();
        auto& prefs = w.fake.preferences;
        prefs.SetInt("FIRST_TIME_PLAYGAME", 1);
        // A start 60000 s ago, 16 h 40 min, makes the missions due and one 1000 s ago does not.
        // The exact limit lies between and is not pinned here.
        prefs.SetInt("START_MISSION_TIME", static_cast<int>(HomeWorld::kNow - c.missionsBegan));
        prefs.SetBool("STARTER_PACK_BOUGHT", c.starterBought);
        prefs.SetBool("FULL_VERSION", c.vip);
        // Three days ago is now minus 259200 s, a different day, so the pack may open again. Zero
        // days stores the present moment, which counts as shown today.
        prefs.SetInt("AUTO_SHOW_STARTER_PACK",
                     static_cast<int>(HomeWorld::kNow - c.starterShownDaysAgo * 86400));
        // The network state has to be set before Home(), because the missions are asked for while
        // the screen starts.
        w.fake.device.reachable = c.online;
        w.Home();
        EXPECT_EQ(w.asked, c.atStart);
        // The recorder opens no panel that could be closed, so the test makes the call that
        // follows the closing of the missions.
        MainMenuController::instance->AutoShowPanel();
        EXPECT_EQ(w.asked, c.afterMissionsClose);
        // The chain runs once per visit: a second close opens nothing more.
        MainMenuController::instance->AutoShowPanel();
        EXPECT_EQ(w.asked, c.afterMissionsClose);
    }
}

TEST(MainMenuController, StarterPackOpensByItselfAtMostOncePerLocalDay) {
    HomeWorld w;
    w.RecordFeatures();
    auto& prefs = w.fake.preferences;
    prefs.SetInt("FIRST_TIME_PLAYGAME", 1);
    prefs.SetInt("START_MISSION_TIME", static_cast<int>(HomeWorld::kNow));  // missions not due
    w.Home();
    // No earlier showing is stored, so the first call opens the pack and stamps the time. The
    // second call finds today's stamp and asks for nothing.
    MainMenuController::instance->CheckStarterPackPanelAutoOpen();
    MainMenuController::instance->CheckStarterPackPanelAutoOpen();
    EXPECT_EQ(w.asked, std::vector<std::string>{"starter auto_show"});
    EXPECT_EQ(prefs.GetInt("AUTO_SHOW_STARTER_PACK"), static_cast<int>(HomeWorld::kNow));
    EXPECT_TRUE(MainMenuController::instance->isAutoShowStarterPack);
}

TEST(MainMenuController, DailyVipRewardOnTheFirstVisitOfEachServerDay) {
    HomeWorld w;
    w.RecordFeatures();
    auto& prefs = w.fake.preferences;
    prefs.SetInt("FIRST_TIME_PLAYGAME", 1);
    prefs.SetInt("START_MISSION_TIME", static_cast<int>(HomeWorld::kNow));
    prefs.SetBool("FULL_VERSION", true);
    prefs.SetBool("IS_TUT_DONE", true);
    w.objects->CreateBootObjects();
    const int64_t day = 1767225600;  // a midnight
    // An hour past midnight, so that the stored value shows the rounding: 01:00 must be remembered
    // as the day's midnight.
    w.ServerTimeKnown(day + 3600);
    w.Home();
    // The very first launch only remembers the day.
    EXPECT_EQ(prefs.GetInt("LAST_DAY_JOIN_GAME"), day);
    EXPECT_TRUE(w.asked.empty());
    struct Step {
        int64_t at;
        bool popup;
    };
    // One second past a whole day since the remembered midnight, then not again that day.
    for (const Step& s : {Step{day + 86400, false}, Step{day + 86401, true},
                          Step{day + 86400 + 7200, false}, Step{day + 2 * 86400 + 5, true}}) {
        SCOPED_TRACE(s.at - day);
        // Cleared so that each step counts only its own popup. The remembered day is kept on
        // purpose, since every step builds on the one before.
        w.asked.clear();
        w.ServerTimeKnown(s.at);
        // Traced in seconds after the first midnight: 86400 is not more than a day, so nothing.
        // 86401 is, so the popup comes and 86400 is remembered. 93600 is only 7200 past that, so
        // nothing. 172805 is 86405 past it, so it comes again.
        MainMenuController::instance->CheckFirstOpenAppInDay();
        EXPECT_EQ(w.asked.size(), s.popup ? 1u : 0u);
    }
    // The midnight is remembered, not the moment of the popup: the 5 s of the last step are
    // dropped. Otherwise the reward would drift later each day.
    EXPECT_EQ(prefs.GetInt("LAST_DAY_JOIN_GAME"), day + 2 * 86400);
}

// A home screen up before the server's clock: the member's reward waits for the clock rather than
// judging the day by nothing, and comes once it is in.
TEST(MainMenuController, DailyVipRewardWaitsForTheServersClock) {
    HomeWorld w;
    w.RecordFeatures();
    auto& prefs = w.fake.preferences;
    prefs.SetInt("FIRST_TIME_PLAYGAME", 1);
    prefs.SetInt("START_MISSION_TIME", static_cast<int>(HomeWorld::kNow));
    prefs.SetBool("FULL_VERSION", true);
    prefs.SetBool("IS_TUT_DONE", true);
    const int64_t day = 1767225600;  // a midnight
    // With yesterday's midnight remembered the reward is already due: at 01:00 today 90000 s have
    // passed, more than the 86400 of a day. Only the missing clock holds it back.
    prefs.SetInt("LAST_DAY_JOIN_GAME", static_cast<int>(day - 86400));
    w.objects->CreateBootObjects();
    WorldTime::instance->currentState = WorldTime::State::Failed;
    w.Home();
    w.Run(2.0);
    EXPECT_TRUE(w.asked.empty());
    // The remembered day must stay untouched while the clock is unknown. Storing today's here
    // would use up the reward before it was shown.
    EXPECT_EQ(prefs.GetInt("LAST_DAY_JOIN_GAME"), day - 86400);
    w.ServerTimeKnown(day + 3600);
    // No check is called by hand this time: the screen has to notice the clock by itself within a
    // second.
    w.Run(1.0);
    EXPECT_EQ(w.asked, std::vector<std::string>{"vip reward"});
    EXPECT_EQ(prefs.GetInt("LAST_DAY_JOIN_GAME"), day);
    // More time on the same day must not bring a second popup.
    w.Run(2.0);
    EXPECT_EQ(w.asked, std::vector<std::string>{"vip reward"});
}

TEST(MainMenuController, WonEventMatchOpensThatEventsPanelOnce) {
    HomeWorld w;
    w.RecordFeatures();
    auto& prefs = w.fake.preferences;
    w.objects->CreateBootObjects();
    EventModel other, won;
    other.event_id = 3;
    won.event_id = 7;
    RemoteConfigController::instance->eventModeData.current = {other, won};
    w.Home();
    struct Case {
        int previous;
        std::vector<std::string> asked;
        int after;
    };
    // A listed event opens its panel and resets the key to 0, so the next visit does not open it
    // again. An id that is not in the list, 9, opens nothing and stays stored, and 0 means there
    // is nothing to open.
    for (const Case& c : {Case{7, {"event 7"}, 0}, Case{9, {}, 9}, Case{0, {}, 0}}) {
        SCOPED_TRACE(c.previous);
        // Besides the previous row's request this drops the tutorial that Home() asked for, as no
        // finished match is stored.
        w.asked.clear();
        prefs.SetInt("PREVIOUS_MATCH", c.previous);
        MainMenuController::instance->AutoOpenEventActivePanel();
        EXPECT_EQ(w.asked, c.asked);
        EXPECT_EQ(prefs.GetInt("PREVIOUS_MATCH", -1), c.after);
    }
}

TEST(MainMenuController, VipBoughtOnTheHomeScreen) {
    HomeWorld w;
    w.RecordFeatures();
    eng::Signal<> bought;
    bool first = true;
    // The hook gives the screen a signal that the test can fire in place of a real purchase. It is
    // set before Home() so that it is there when the screen connects.
    HomeHooks::Get().connectBuyFullVersion = [&bought](std::function<void()> fn) {
        return bought.Connect(std::move(fn));
    };
    // Captured by reference, so changing the local flag later turns the next signal into a
    // restore.
    HomeHooks::Get().isFirstPurchase = [&first] { return first; };
    w.fake.preferences.SetBool("IS_TUT_DONE", true);
    w.Home();
    w.asked.clear();
    // The purchase is stored before the signal goes out, so a handler that reads the stored state
    // already finds the member.
    w.fake.preferences.SetBool("FULL_VERSION", true);
    bought.Emit();
    EXPECT_EQ(w.Text("fullVersionButton#1"), "Purchased");
    EXPECT_FALSE(Interactable(w.Find("fullVersionButton")));
    EXPECT_EQ(w.asked, std::vector<std::string>{"vip reward"});
    // A restore relabels too, without the reward popup.
    first = false;
    w.asked.clear();
    bought.Emit();
    EXPECT_TRUE(w.asked.empty());
}

}  // namespace
}  // namespace glim
