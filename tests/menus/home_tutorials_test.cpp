/*
 * Runs the home screen's hints on a HomeWorld built with its features: the panel that leads a new
 * player to the play button, and the hands FeatureTUT puts on the spin, the roadmap and the
 * events. Which hint appears follows from stored wins and keys, so the tests seed the preferences
 * first, then load the screen with Home() and let engine time pass. The results are read back from
 * active nodes, the FeatureTUT flags and the keys the hints store.
 */
#include <gtest/gtest.h>

#include "menus/feature_tut.h"
#include "menus/home_world.h"
#include "menus/main_menu_controller.h"
#include "menus/tutorial_main_menu.h"
#include "progression/daily_calls.h"
#include "progression/progression_keys.h"
#include "state/game_manager.h"
#include "state/keys.h"
#include "state/remote_config_controller.h"

namespace glim {
namespace {

using test::HomeWorld;

TEST(TutorialMainMenu, FirstLaunchPointsAtPlayASecondLaterUntilTheMatchStarts) {
    HomeWorld w(/*withFeatures=*/true);
    w.Home();
    ASSERT_TRUE(w.Active("tutorialPanel")) << "no match finished: the home tutorial shows";
    EXPECT_FALSE(w.Active("playHint"));
    // The two checks bracket the delay: two frames from Home() plus 0.85 s stay short of a second,
    // and 0.2 s more carries the total past it.
    w.Run(0.85);
    EXPECT_FALSE(w.Active("playHint"));
    w.Run(0.2);
    ASSERT_TRUE(w.Active("playHint"));
    EXPECT_TRUE(w.Active("handPlay"));
    // The expected height is computed from the live banner and notch values, so the check holds
    // whatever sizes the platform fakes report.
    EXPECT_FLOAT_EQ(w.Find("playHint")->anchoredPosition().y,
                    TutorialMainMenu::BottomOffset(GameManager::GetBannerAdsHeight(),
                                                   GameManager::GetNotchHeight()));
    EXPECT_EQ(w.Text("playHintText"), "Tap PLAY to style your first look!");
    w.Run(1.0);
    // Tap() probes the button before pressing it, so this also fails if the tutorial panel keeps
    // the tap from reaching play.
    w.Tap("startBtn");
    EXPECT_FALSE(w.Active("tutorialPanel"));
}

// The rows fit half the banner less half the notch: 110 and 60 give 55 - 30 = 25. With a notch and
// no banner the offset goes negative, 0 and 80 giving -40.
TEST(TutorialMainMenu, BottomOffsetKeepsClearOfBannerAndNotch) {
    const struct {
        float banner, notch, offset;
    } cases[] = {
        {110.0f, 0.0f, 55.0f}, {0.0f, 0.0f, 0.0f}, {110.0f, 60.0f, 25.0f}, {0.0f, 80.0f, -40.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TutorialMainMenu::BottomOffset(c.banner, c.notch), c.offset)
            << c.banner << " / " << c.notch;
    }
}

TEST(TutorialMainMenu, AfterTheFirstMatchTheHomeTutorialStaysAway) {
    HomeWorld w(true);
    w.fake.preferences.SetInt(pref::kFirstTimePlayGame, 1);
    w.Home();
    // Two seconds is well past the one-second delay of the first-launch hint, so a late panel
    // would be caught too.
    w.Run(2.0);
    EXPECT_FALSE(w.Active("tutorialPanel"));
}

// The home screen after some matches: no automatic daily popup is due.
void Returning(HomeWorld& w, int wins) {
    plat::Preferences& p = w.fake.preferences;
    p.SetInt(pref::kFirstTimePlayGame, 1);
    // A mission period that starts right now has not run out, which keeps the missions panel shut.
    // Tests that want missions due overwrite this stamp with 1 before Home().
    p.SetInt(progression_keys::kStartMissionTime, static_cast<int>(HomeWorld::kNow));
    p.SetInt(GameManager::WIN_COUNT, wins);
}

TEST(FeatureTUT, AtMostOneHintByWinsAndWhatWasShownBefore) {
    struct Case {
        const char* name;
        int wins;
        std::vector<const char*> setBefore;
        const char* hand;  // nullptr: none
    };
    // Two keys are needed for a spin hint that is over: the first is stored once there is a win,
    // the second only when the hand has really appeared.
    const std::vector<const char*> spinShown = {FeatureTUT::kDailySpinTutShow,
                                                FeatureTUT::kDailySpinTutDone};
    const Case cases[] = {
        {"no win yet: nothing", 0, {}, nullptr},
        {"first win: the spin hint", 1, {}, "handSpin"},
        {"one win, spin shown: nothing", 1, spinShown, nullptr},
        {"two wins, spin shown: the roadmap", 2, spinShown, "handRoadmap"},
        {"two wins, spin not yet shown: the spin first", 2, {}, "handSpin"},
        {"three wins: no roadmap hint", 3, spinShown, nullptr},
        {"roadmap seen",
         2,
         {FeatureTUT::kDailySpinTutShow, FeatureTUT::kDailySpinTutDone, FeatureTUT::kRoadMapTut},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row, since a visit stores keys that would change the next row's
        // result.
        HomeWorld w(true);
        Returning(w, c.wins);
        for (const char* key : c.setBefore) w.fake.preferences.SetBool(key, true);
        w.Home();
        w.Run(0.7);
        for (const char* hand : {"handSpin", "handRoadmap", "handEvent", "handJoinEvent"}) {
            // All four hands are checked, so a second hint beside the expected one fails. The null
            // test comes first because a std::string must not be built from a null pointer.
            EXPECT_EQ(w.Active(hand), c.hand != nullptr && std::string(c.hand) == hand) << hand;
        }
        // This says most for the rows that seed nothing: with no win the key stays unset, with one
        // or two wins the visit itself stores it.
        EXPECT_EQ(w.fake.preferences.GetBool(FeatureTUT::kDailySpinTutShow), c.wins > 0);
    }
}

TEST(FeatureTUT, SpinHintWaitsForTheDailyPopupAndGoesWithTheTap) {
    HomeWorld w(true);
    Returning(w, 1);
    // New missions are due: their panel opens by itself and the spin hint waits.
    w.fake.preferences.SetInt(progression_keys::kStartMissionTime, 1);
    w.Home();
    w.Run(1.0);
    ASSERT_TRUE(w.Active("dailyMissionPanel"));
    EXPECT_FALSE(w.Active("handSpin"));
    // Waiting must not use the hint up: while the panel covers the screen the key stays unset, so
    // the later check can still show the hand.
    EXPECT_FALSE(w.fake.preferences.GetBool(FeatureTUT::kDailySpinTutDone));
    // Closed: the missions call the spin hint check again.
    w.Tap("closePanelBtn");
    w.Run(0.6);
    // Closing the missions may bring up further popups one after another. Each pass closes what is
    // open and gives the next one half a second to appear, until none is left to hold the hint
    // back.
    while (w.Active("adPanel") || w.Active("starterPackPanel")) {
        if (w.Active("adCloseButton")) w.Tap("adCloseButton");
        if (w.Active("btnCloseStarterPack")) w.Tap("btnCloseStarterPack");
        w.Run(0.5);
    }
    w.Run(1.2);
    ASSERT_TRUE(w.Active("handSpin"));
    // The key is stored when the hand appears, before the tap, so a player who ignores the hint
    // still counts as having seen it.
    EXPECT_TRUE(w.fake.preferences.GetBool(FeatureTUT::kDailySpinTutDone));
    EXPECT_TRUE(w.Active("spinHintBox"));
    w.Tap("spinButton");
    w.Run(0.1);
    EXPECT_FALSE(FeatureTUT::instance->isTutDailySpin);
    EXPECT_FALSE(w.Active("handSpin"));
    // Shown once: a later check finds it done.
    daily_calls::CheckDailySpinTutorial();
    w.Run(1.0);
    EXPECT_FALSE(w.Active("handSpin"));
}

TEST(FeatureTUT, RoadmapHintEndsWithTheTapAndTheClaim) {
    HomeWorld w(true);
    Returning(w, 2);
    // Both spin keys are needed here: with two wins and no spin keys the spin hint would take the
    // roadmap's place.
    w.fake.preferences.SetBool(FeatureTUT::kDailySpinTutShow, true);
    w.fake.preferences.SetBool(FeatureTUT::kDailySpinTutDone, true);
    // New missions are due, but the hand points at a button: no popup covers it.
    w.fake.preferences.SetInt(progression_keys::kStartMissionTime, 1);
    w.Home();
    w.Run(0.5);
    ASSERT_TRUE(w.Active("handRoadmap"));
    EXPECT_FALSE(w.Active("dailyMissionPanel"));
    FeatureTUT& tut = *FeatureTUT::instance;
    tut.ClickRoadmap();
    w.Run(0.1);
    EXPECT_TRUE(w.fake.preferences.GetBool(FeatureTUT::kRoadMapTut));
    EXPECT_FALSE(w.Active("handRoadmap"));
    EXPECT_TRUE(tut.isTutRoadmap) << "the roadmap's own hand shows until a claim";
    tut.OnClaimed();
    EXPECT_FALSE(tut.isTutRoadmap);
}

TEST(FeatureTUT, EventHintWhenEveryEventIsOpenAndTheServerTimeKnown) {
    for (const bool allOpen : {true, false}) {
        SCOPED_TRACE(allOpen ? "every event open" : "one event above the trophies");
        HomeWorld w(true);
        Returning(w, 4);
        w.fake.preferences.SetBool(FeatureTUT::kDailySpinTutShow, true);
        // The clock and the event table are reached through instances, so the boot objects have to
        // exist first. Home() creates them again, and the test relies on the values set here
        // surviving that.
        w.objects->CreateBootObjects();
        w.ServerTimeKnown(HomeWorld::kNow);
        auto& events = RemoteConfigController::instance->eventModeData.current;
        events.clear();
        for (int id : {1, 2}) {
            EventModel e;
            e.event_id = id;
            // The && binds tighter than the ?:, so only event 2 in the second pass asks for 5. The
            // others ask for 4, which the four seeded wins just meet.
            e.level_unlock = id == 2 && !allOpen ? 5 : 4;
            events.push_back(e);
        }
        w.Home();
        w.Run(0.1);
        FeatureTUT& tut = *FeatureTUT::instance;
        EXPECT_EQ(tut.isUnlockAllEvent, allOpen);
        EXPECT_EQ(tut.isEvent, allOpen);
        if (!allOpen) continue;
        // The hint ends in two steps: the first click stores the key but leaves isEvent set, and
        // only the join click clears it.
        tut.ClickEvent();
        EXPECT_TRUE(w.fake.preferences.GetBool(FeatureTUT::kEventTut));
        EXPECT_TRUE(tut.isEvent) << "the join hand still waits in the event panel";
        tut.ClickJoinEvent();
        EXPECT_FALSE(tut.isEvent);
        w.Run(0.1);
        EXPECT_FALSE(w.Active("handEvent"));
        EXPECT_FALSE(w.Active("handJoinEvent"));
    }
}

}  // namespace
}  // namespace glim
