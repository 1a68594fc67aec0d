#include "competition/win_rate_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "match/match_hooks.h"
#include "match/match_world.h"

namespace glim {
namespace {

struct WinRateTest : ::testing::Test {
    // Task 261 plays difficulty row 2: base 70 after a win, +10 after a loss.
    test::MatchWorld world{261};
    plat::Preferences& prefs = *world.services.preferences;

    bool DrawOnce() {
        WinRateController rate(world.services);
        rate.Start();
        return rate.isDefinitelyWin;
    }
};

TEST_F(WinRateTest, TheDrawFollowsTheStoredPercentageOverManyMatches) {
    // r is a whole number from 0 to 100: a stored p wins for sure with chance (p + 1) / 101.
    struct Case {
        int stored;
        double expected;
    };
    const Case cases[] = {{-5, 0.0},         {0, 1.0 / 101}, {20, 21.0 / 101}, {50, 51.0 / 101},
                          {99, 100.0 / 101}, {100, 1.0},     {150, 1.0}};
    constexpr int kMatches = 20000;
    prefs.SetInt(GameManager::WIN_COUNT, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs.SetInt("CURRENT_WIN_PROBABILITY", c.stored);
        world.random.Seed(static_cast<uint64_t>(1000 + c.stored));
        int sure = 0;
        for (int i = 0; i < kMatches; ++i) sure += DrawOnce() ? 1 : 0;
        const double share = static_cast<double>(sure) / kMatches;
        // Four standard deviations of the share over kMatches draws (0 for a certain result).
        const double tolerance = 4.0 * std::sqrt(c.expected * (1.0 - c.expected) / kMatches);
        EXPECT_NEAR(share, c.expected, tolerance) << sure << " sure wins";
    }
}

TEST_F(WinRateTest, PlayersBelowLevelWinAlwaysWinForSure) {
    struct Case {
        int wins;
        int stored;
        bool sure;
    };
    // level_win is 3 by default.
    const Case cases[] = {{0, -100, true}, {2, -100, true}, {3, -1, false}, {3, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wins << " wins, stored " << c.stored);
        prefs.SetInt(GameManager::WIN_COUNT, c.wins);
        prefs.SetInt("CURRENT_WIN_PROBABILITY", c.stored);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(DrawOnce(), c.sure);
        EXPECT_EQ(WinRateController::IsSureWin(c.stored, 100, c.wins, 3), c.sure);
    }
    // A new player reads the default 20.
    prefs.DeleteKey("CURRENT_WIN_PROBABILITY");
    WinRateController rate(world.services);
    rate.Start();
    EXPECT_EQ(rate.currentWinProbability, 20);
}

TEST_F(WinRateTest, LossesRaiseAndAWinResetsWithTheMatchRowThroughTheVerdictHooks) {
    prefs.SetInt(GameManager::WIN_COUNT, 10);
    {
        WinRateController rate(world.services);
        rate.Start();
        ASSERT_EQ(WinRateController::instance, &rate);
        for (int i = 0; i < 3; ++i) MatchHooks::Get().addMoreWinProbability();
        EXPECT_EQ(rate.currentWinProbability, 50);
        EXPECT_EQ(prefs.GetInt("CURRENT_WIN_PROBABILITY", 0), 50);
        MatchHooks::Get().resetWinProbability();
        EXPECT_EQ(prefs.GetInt("CURRENT_WIN_PROBABILITY", 0), 70);
    }
    // The controller gone, the hooks are empty again.
    EXPECT_EQ(WinRateController::instance, nullptr);
    EXPECT_FALSE(MatchHooks::Get().resetWinProbability);

    // An event match uses the game manager's row, which a new game manager brings with it.
    world.loader->isEventMode = true;
    ASSERT_EQ(world.game->levelTask, GameManager::kEventLevelTask);
    {
        prefs.SetInt("CURRENT_WIN_PROBABILITY", 20);
        WinRateController rate(world.services);
        rate.Start();
        rate.AddMoreWinProbability();
        EXPECT_EQ(rate.currentWinProbability, 20 + GameManager::kEventLevelTask.winWeight);
        rate.ResetWinProbability();
        EXPECT_EQ(rate.currentWinProbability, GameManager::kEventLevelTask.winProbility);
        EXPECT_GT(GameManager::kEventLevelTask.winWeight, 0);
    }
    // A huge weight saturates instead of wrapping.
    world.game->levelTask.winWeight = 2000000000;
    world.game->levelTask.winProbility = 35;
    WinRateController rate(world.services);
    rate.Start();
    rate.AddMoreWinProbability();
    rate.AddMoreWinProbability();
    EXPECT_EQ(prefs.GetInt("CURRENT_WIN_PROBABILITY", 0), std::numeric_limits<int>::max());
    rate.ResetWinProbability();
    EXPECT_EQ(rate.currentWinProbability, 35);
}

}  // namespace
}  // namespace glim
