/*
 * Checks the counters that gameplay raises for daily missions, which are kept as whole numbers in
 * preferences under the mission kind's name. The calls take the preferences as an argument, so
 * each case can start from an empty fake and compare what was written. Separate tests cover the
 * winning streak, which depends on a target stored beforehand, and the limit for very large
 * totals.
 */
#include "progression/daily_mission_counters.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "fakes/fake_preferences.h"

namespace glim {
namespace {

using Counters = DailyMissionCounters;

TEST(DailyMissionCounters, EachActionCountsItsKindOnly) {
    struct Case {
        const char* what;
        std::function<void(plat::Preferences&)> action;
        std::map<std::string, int> expected;
    };
    // A case lists everything one call may write. A win raises two counters but no streak, since
    // no streak target is stored here. An unknown currency and a negative score write no key at
    // all.
    const std::vector<Case> cases = {
        {"win",
         [](auto& p) { Counters::MatchFinished(p, true); },
         {{"WIN_XXX_MATCHES", 1}, {"COMPLETE_XXX_MATCHES", 1}}},
        {"loss", [](auto& p) { Counters::MatchFinished(p, false); }, {{"COMPLETE_XXX_MATCHES", 1}}},
        {"score",
         [](auto& p) { Counters::PointsCollected(p, 812); },
         {{"COLLECT_XXX_POINTS", 812}}},
        {"cash reward",
         [](auto& p) { Counters::CurrencyEarned(p, "SOFT", 250); },
         {{"EARN_XXX_SOFT_CURRENCY", 250}}},
        {"gem reward",
         [](auto& p) { Counters::CurrencyEarned(p, "HARD", 4); },
         {{"EARN_XXX_HARD_CURRENCY", 4}}},
        {"unknown reward kind", [](auto& p) { Counters::CurrencyEarned(p, "GOLD", 4); }, {}},
        {"bought with cash",
         [](auto& p) { Counters::ItemBought(p, "SOFT"); },
         {{"BUY_XXX_ITEM_SOFT_CURRENCY", 1}}},
        {"bought with gems",
         [](auto& p) { Counters::ItemBought(p, "HARD"); },
         {{"BUY_XXX_ITEM_HARD_CURRENCY", 1}}},
        {"hired by advert", [](auto& p) { Counters::ItemHiredByAd(p); }, {{"BUY_XXX_ITEM_AD", 1}}},
        {"shared", [](auto& p) { Counters::LookShared(p); }, {{"SHARE_XXX_TIME", 1}}},
        {"photo", [](auto& p) { Counters::PhotoSaved(p); }, {{"TAKE_XXX_PHOTO", 1}}},
        {"negative score", [](auto& p) { Counters::PointsCollected(p, -30); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::FakePreferences prefs;
        c.action(prefs);
        // Run twice to show that calls add up; a counter that was merely set would hold the single
        // amount.
        c.action(prefs);
        std::map<std::string, int> got;
        for (const auto& [key, value] : prefs.values) got[key] = std::get<int>(value);
        std::map<std::string, int> twice;
        for (const auto& [key, value] : c.expected) twice[key] = 2 * value;
        // Comparing whole maps also catches a call that writes a key it should not.
        EXPECT_EQ(got, twice);
    }
}

TEST(DailyMissionCounters, StreakStopsAtTheShownTargetAndBreaksOnlyBelowIt) {
    // 'W' win, 'L' loss; the streak after each match with a streak task of target 3 shown.
    struct Case {
        int target;
        const char* matches;
        std::vector<int> streak;
    };
    // In the first row the loss comes at 2, below the target, so the streak falls to 0 and climbs
    // again. In the second, 3 is reached before the loss, so neither the loss nor the next win
    // changes it.
    const Case cases[] = {
        {3, "WWLWWW", {1, 2, 0, 1, 2, 3}},
        {3, "WWWLW", {1, 2, 3, 3, 3}},  // a reached streak stays reached
        {0, "WWL", {0, 0, 0}},          // no streak task shown yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matches);
        plat::FakePreferences prefs;
        // Must be set before the first match, because the target is consulted as each match ends.
        prefs.SetInt("WIN_MATCH_ROW_VALUE", c.target);
        std::vector<int> streak;
        for (const char* m = c.matches; *m; ++m) {
            Counters::MatchFinished(prefs, *m == 'W');
            streak.push_back(prefs.GetInt("WIN_XXX_MATCHES_IN_A_ROW", 0));
        }
        EXPECT_EQ(streak, c.streak);
    }
}

TEST(DailyMissionCounters, LargeAmountsStopAtTheLargestInt) {
    plat::FakePreferences prefs;
    Counters::PointsCollected(prefs, std::numeric_limits<int>::max() - 5);
    // Only 5 below the limit, so adding 100 would overflow, which is undefined for a signed int.
    // The sum stops at the largest value instead.
    Counters::PointsCollected(prefs, 100);
    EXPECT_EQ(prefs.GetInt("COLLECT_XXX_POINTS"), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace glim
