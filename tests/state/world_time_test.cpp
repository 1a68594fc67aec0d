/*
 * Exercises WorldTime against a fake clock and a fake HTTP client: a fetched server time is kept
 * and moved on by run time, or the device clock is followed when the server is ignored. The
 * addresses and switches sit on RemoteConfigController, so the tests steer WorldTime by changing
 * that object. A fetch starts with GetTime or a regained focus, and the tests let the fake client
 * deliver the answer before they read the state.
 */
#include "state/world_time.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/node.h"
#include "platform/log.h"
#include "state/game_manager.h"
#include "state/remote_config_controller.h"
#include "state/state_updater.h"
#include "state_test_support.h"

namespace glim {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kAnswer = 1767225600;  // 2026-01-01 00:00 UTC
// Same address as time_api_url in FakeServices. The backup differs only in its scheme, so the fake
// client can answer the two differently.
const std::string kPrimary = "http://time.test/api/ip";
const std::string kBackup = "https://time.test/api/ip";
const std::string kGood = R"({"datetime":"2026-01-01T00:00:00","unixtime":1767225600})";

// Members are built in this order and destroyed in reverse, so the services outlive both
// controllers built on them.
struct WorldTimeTest : ::testing::Test {
    test::FakeServices fake;
    RemoteConfigController remote{fake.services};
    WorldTime worldTime{fake.services};
};

TEST_F(WorldTimeTest, ServerTimeAdvancesByWholeSecondsOfRunTime) {
    fake.http.SetText(kPrimary, kGood);
    fake.clock.SetRunTime(10.4);
    worldTime.GetTime();
    fake.http.Poll();
    ASSERT_EQ(worldTime.currentState, WorldTime::State::Success);
    EXPECT_EQ(worldTime.lastFetchUnixTime, kAnswer);
    ASSERT_TRUE(worldTime.realTime.has_value());

    // The player moving the device clock changes nothing.
    fake.clock.SetDeviceUtc(kAnswer + 5 * kDay);
    fake.clock.SetRunTime(50.9);
    EXPECT_EQ(worldTime.GetCurrentUnixTime(), kAnswer + 40);  // whole seconds 50 - 10
    // The date keeps the fraction of run time, 50.9 - 10.4 = 40.5 s, while the unix time above
    // moves in whole seconds.
    EXPECT_EQ(worldTime.GetCurrentDateTime(),
              WorldTime::ConvertUnixToDateTime(kAnswer) + std::chrono::milliseconds(40500));
}

TEST(WorldTimeDays, RoundingAndDayNumbers) {
    struct Case {
        int64_t t, down, up, day;
    };
    // 20454 * 86400 = 1767225600, the same instant as kAnswer.
    const int64_t midnight = 20454 * kDay;
    // One second before midnight still belongs to day 20453, and rounding it up gives that
    // midnight, not the one after.
    const Case cases[] = {
        {midnight + 3 * 3600, midnight, midnight + kDay, 20454},
        {midnight, midnight, midnight + kDay, 20454},  // a whole day later, not the same instant
        {midnight - 1, midnight - kDay, midnight, 20453},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(WorldTime::RoundDownUnixTime(c.t), c.down);
        EXPECT_EQ(WorldTime::RoundUpUnixTime(c.t), c.up);
        EXPECT_EQ(WorldTime::GetDayFromUnixTime(c.t), c.day);
    }
    EXPECT_EQ(WorldTime::ConvertUnixToDateTime(90).time_since_epoch(), std::chrono::seconds(90));
}

TEST(WorldTimeBackup, UsedAfterAnUnreadablePrimary) {
    struct Case {
        const char* name;
        std::optional<std::string> primary;  // nothing: unreachable
        std::string backupUrl;
        std::optional<std::string> backup;
        WorldTime::State expected;
    };
    const Case cases[] = {
        {"garbage then good backup", "<html>busy</html>", kBackup, kGood,
         WorldTime::State::Success},
        {"unreachable then good backup", std::nullopt, kBackup, kGood, WorldTime::State::Success},
        {"answer without a time", R"({"datetime":"x"})", "", std::nullopt,
         WorldTime::State::Failed},
        {"garbage, no backup", "garbage", "", std::nullopt, WorldTime::State::Failed},
        {"both unreadable", "garbage", kBackup, "{}", WorldTime::State::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh services for each case, so an answer set for one case cannot be served in the
        // next.
        test::FakeServices f;
        RemoteConfigController rc(f.services);
        WorldTime wt(f.services);
        // FakeServices leaves the backup address empty, so the case's own value is put in before
        // GetTime runs.
        rc.timeAPIUrlBackup = c.backupUrl;
        if (c.primary) f.http.SetText(kPrimary, *c.primary);
        if (c.backup) f.http.SetText(kBackup, *c.backup);
        wt.GetTime();
        // Drained rather than polled once, since a failed primary can be followed by a second
        // request to the backup.
        f.http.Drain(1.0);
        EXPECT_EQ(wt.currentState, c.expected);
        EXPECT_EQ(wt.realTime.has_value(), c.expected == WorldTime::State::Success);
        if (c.expected == WorldTime::State::Success) {
            EXPECT_EQ(wt.lastFetchUnixTime, kAnswer);
        }
    }
}

// With the server ignored, GetTime succeeds at once without a request, and the time is the
// device's local time. Moving the device clock by a day therefore moves the game's time by a day,
// the opposite of the fetched case.
TEST_F(WorldTimeTest, IgnoredServerFollowsTheDeviceClock) {
    remote.ignoreTimeServer = true;
    fake.clock.SetUtcOffset(7 * 3600);
    worldTime.GetTime();
    EXPECT_EQ(worldTime.currentState, WorldTime::State::Success);
    EXPECT_TRUE(test::Urls(fake.http).empty());
    const int64_t before = worldTime.GetCurrentUnixTime();
    EXPECT_EQ(before, fake.clock.LocalUnixTime());
    fake.clock.SetDeviceUtc(fake.clock.UtcNow() + kDay);
    EXPECT_EQ(worldTime.GetCurrentUnixTime(), before + kDay);
    EXPECT_EQ(SecondsOf(worldTime.GetCurrentDateTime()), before + kDay);
}

TEST_F(WorldTimeTest, NoNetworkOrNoAddressAsksNothing) {
    fake.device.reachable = false;
    worldTime.GetTime();
    // The network is back before the second call, so only the empty address can stop that one.
    fake.device.reachable = true;
    remote.timeAPIUrl.clear();
    worldTime.GetTime();
    EXPECT_TRUE(test::Urls(fake.http).empty());
    EXPECT_EQ(worldTime.currentState, WorldTime::State::Failed);
}

// Three focus events in turn: one before the remote values are read, one without a network, and
// one with both in place. Only the last sends a request, but is_offline is already reported by the
// first two.
TEST_F(WorldTimeTest, RegainingFocusRetriesOnlyWhenItCan) {
    GameManager gm(fake.services);
    worldTime.GetTime();  // primary unreachable
    fake.http.Poll();
    ASSERT_EQ(worldTime.currentState, WorldTime::State::Failed);
    ASSERT_EQ(test::Urls(fake.http).size(), 1u);

    worldTime.OnApplicationFocus(true);  // remote values not read yet
    EXPECT_EQ(test::Urls(fake.http).size(), 1u);
    EXPECT_EQ(fake.analytics.user_properties["is_offline"], "0");

    remote.isInitialize = true;
    fake.device.reachable = false;
    worldTime.OnApplicationFocus(true);
    EXPECT_EQ(test::Urls(fake.http).size(), 1u);
    EXPECT_EQ(fake.analytics.user_properties["is_offline"], "1");

    fake.device.reachable = true;
    fake.http.SetText(kPrimary, kGood);
    worldTime.OnApplicationFocus(true);
    fake.http.Poll();
    EXPECT_EQ(worldTime.currentState, WorldTime::State::Success);

    worldTime.OnApplicationFocus(true);  // a known time is never refreshed
    // Two requests in all: the failed first fetch and the one retry that succeeded.
    EXPECT_EQ(test::Urls(fake.http).size(), 2u);
}

// Counting stops once isFirstLoadMenu is set: 0.5 + 0.25 = 0.75, and the 3.0 seconds after it are
// left out.
TEST_F(WorldTimeTest, SecondsToTheFirstMainMenu) {
    worldTime.Update(0.5);
    worldTime.Update(0.25);
    remote.isFirstLoadMenu = true;
    worldTime.Update(3.0);
    EXPECT_DOUBLE_EQ(worldTime.totalSecondToShowMenu, 0.75);
}

TEST_F(WorldTimeTest, FrameLoopDrivesTheClocks) {
    eng::Engine engine;
    auto* node = engine.persistentRoot()->AddChild(std::make_unique<eng::Node>("state"));
    // The updater is handed no reference to the fixture's controllers, yet its frames must reach
    // them.
    node->AddComponent<StateUpdater>();
    engine.RunFrames(30, 0.1);
    // 30 frames of 0.1 s add up to 3.0; the tolerance absorbs the rounding of the repeated sum.
    EXPECT_NEAR(worldTime.totalSecondToShowMenu, 3.0, 1e-3);
    // The fetch race ends from the frame loop once its time is up.
    remote.InitRemoteConfig();
    // The timeout passes on the fake clock, but the failure is reported by the frame that follows.
    fake.clock.Advance(RemoteConfigController::kFetchTimeoutSeconds);
    engine.RunFrames(1);
    EXPECT_EQ(fake.analytics.Count("game_load_failed"), 1);
}

// A second object does not replace the first in the slot. Leaving the inner block destroys both,
// second before first, and the slot must then be null.
TEST(WorldTimeSlot, FirstObjectTakesTheSlotUntilDestroyed) {
    test::FakeServices f;
    {
        WorldTime first(f.services);
        WorldTime second(f.services);
        EXPECT_EQ(WorldTime::instance, &first);
    }
    EXPECT_EQ(WorldTime::instance, nullptr);
}

}  // namespace
}  // namespace glim
