/*
 * Checks how the Notification component schedules its eight reminders and records the first start
 * and the starting balances, over one or several runs of the game. A Device holds what survives a
 * restart, and a GameRun built on it holds what does not. A test builds a run, calls ReadRemote to
 * set the component going, lets time go by with Pass, and then looks at the schedule and the
 * preferences.
 */
#include "services/notification.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/time.h"
#include "fakes/fake_notifications.h"
#include "platform/desktop/desktop_notifications.h"
#include "state/hooks.h"
#include "state/keys.h"
#include "state/remote_config_controller.h"
#include "state/state_test_support.h"

namespace glim {
namespace {

// 1767225600 is midnight UTC and 13 h is 46800 s, which makes the start 1767272425.5. The
// first-start checks below expect the midnight value, so what is stored is the day, not the
// moment.
constexpr double kStart = 1767225600.0 + 13 * 3600.0 + 25.5;  // 2026-01-01 13:00:25.5 UTC
constexpr int64_t kDay = 86400;

// One installation: preferences, files (with the stored notifications) and the device clock
// outlive each run of the game.
struct Device {
    Device() { fake.clock.SetDeviceUtc(kStart); }
    test::FakeServices fake{true};
};

// One run: the engine, the remote controller, the notification service as the desktop keeps it
// (permission from the settings, schedule in the data directory) and the component.
struct GameRun {
    // `other` stands in for the desktop service when given.
    GameRun(Device& device, const char* permission, plat::Notifications* other = nullptr)
        : device(device) {
        eng::Time::SetTimeScale(1.0f);
        device.fake.settings.Merge({{"notifications", {{"permission", permission}}}});
        notifications =
            std::make_unique<plat::DesktopNotifications>(device.fake.files, device.fake.settings);
        // A copy, so exchanging the notification service for this run leaves the device's own set
        // as it was. It is filled before the controller and the component receive it.
        services = device.fake.services;
        services.notifications = other != nullptr ? other : notifications.get();
        remote = std::make_unique<RemoteConfigController>(services);
        holder = engine.persistentRoot()->CreateChild("gameServices");
        component = holder->AddComponent<Notification>(services);
        engine.RunFrames(1);
    }
    ~GameRun() {
        // The component must be gone before the things it was given: by declaration order remote,
        // services and notifications are destroyed before the engine that holds the node tree.
        holder->Destroy();
        engine.FlushDestroyed();
    }
    // The remote values arrive and are read (that enables the component).
    void ReadRemote(std::map<std::string, std::string> values = {}) {
        remote->InitRemoteConfig();
        device.fake.remote.fetched = std::move(values);
        device.fake.remote.Answer(true);
    }
    void Pass(double seconds) {
        // Whole frames of 1/60 s: 3.1 s is 186 frames. The clock moves before the frame, so the
        // frame already sees the new time.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            device.fake.clock.Advance(1.0 / 60.0);
            engine.Frame(1.0 / 60.0);
        }
    }
    plat::Preferences& prefs() { return device.fake.preferences; }

    Device& device;
    eng::Engine engine;
    std::unique_ptr<plat::DesktopNotifications> notifications;
    Services services;
    std::unique_ptr<RemoteConfigController> remote;
    eng::Node* holder = nullptr;
    Notification* component = nullptr;
};

TEST(Notification, EightRemindersAreScheduledOnceAcrossThreeRestarts) {
    Device device;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        GameRun run(device, "allowed");
        run.ReadRemote();
        // 2.9 s and then 0.2 s straddle the 3 s delay: nothing at 2.9, all eight at 3.1. Later
        // runs start with the stored list, so the empty check is for the first run alone, and a
        // size still at 8 shows that nothing was added twice.
        run.Pass(2.9);
        if (start == 1) {
            EXPECT_TRUE(run.notifications->Scheduled().empty()) << "sent 3 s after the channel";
        }
        run.Pass(0.2);
        EXPECT_EQ(run.notifications->Scheduled().size(), 8u);
        EXPECT_TRUE(run.prefs().GetBool(Notification::firstTimeKey));
    }
    // ReadRemote is not called in this run, so the list it shows is the one kept in the device's
    // files.
    GameRun last(device, "allowed");
    const auto list = last.notifications->Scheduled();
    ASSERT_EQ(list.size(), 8u);
    // Sent at the start + 3 s of the first run; the delays count from there.
    const int64_t sentAt = static_cast<int64_t>(kStart) + 3;
    const int days[] = {1, 2, 3, 4, 5, 6, 14, 30};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].title, "Velvessa");
        EXPECT_EQ(list[i].text, Notification::messenge[i].text);
        EXPECT_NEAR(static_cast<double>(list[i].fire_time), sentAt + days[i] * kDay, 1.0) << i;
        EXPECT_EQ(list[i].channel_id, "Mobilecom.lumetra.glimmora");
    }
    EXPECT_EQ(list[6].text, "More new items added, welcome back!👚👖");
    ASSERT_EQ(last.notifications->Channels().size(), 1u);
    const plat::NotificationChannel& channel = last.notifications->Channels()[0];
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.importance, 4);
    EXPECT_EQ(channel.description, "Generic notifications");
}

TEST(Notification, FirstStartIsRecordedAndBalancesKeptWhateverThePlayerAnswers) {
    struct Case {
        const char* name;
        const char* firstAnswer;
        bool scheduledFirst;
    };
    const Case cases[] = {
        {"granted at once", "allowed", true},
        {"refused first, granted on the second run", "denied", false},
        {"never answered first, granted on the second run", "pending", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        {
            GameRun first(device, c.firstAnswer);
            // A remote configuration that answers late: the home screen stored the built-in
            // starting balances and the player earned and spent from them meanwhile.
            first.prefs().SetInt(pref::kSoftCurrency, 1240);
            first.prefs().SetInt(pref::kHardCurrency, 4);
            first.ReadRemote({{"init_soft_currency", "5000"}, {"init_hard_currency", "50"}});
            first.Pass(4.0);
            EXPECT_EQ(first.prefs().GetInt(Notification::FIRST_TIME_JOIN_GAME), 1767225600)
                << "the first day counts for the day-0 milestones";
            EXPECT_EQ(first.notifications->Scheduled().size(), c.scheduledFirst ? 8u : 0u);
            EXPECT_EQ(first.prefs().GetBool(Notification::firstTimeKey), c.scheduledFirst);
            first.prefs().SetInt(pref::kSoftCurrency, 1900);  // a won match
        }
        device.fake.clock.Advance(2 * kDay);
        // A refusal and an unanswered request both left firstTimeKey false, which lets this run
        // schedule; the case granted at once stays at 8.
        GameRun second(device, "allowed");
        second.ReadRemote({{"init_soft_currency", "5000"}, {"init_hard_currency", "50"}});
        second.Pass(4.0);
        EXPECT_EQ(second.notifications->Scheduled().size(), 8u);
        EXPECT_EQ(second.prefs().GetInt(pref::kSoftCurrency), 1900);
        EXPECT_EQ(second.prefs().GetInt(pref::kHardCurrency), 4);
        EXPECT_EQ(second.prefs().GetInt(Notification::FIRST_TIME_JOIN_GAME), 1767225600);
    }
}

TEST(Notification, StartingBalancesAreTheRemoteOnesWhenNoneIsStoredYet) {
    Device device;
    GameRun run(device, "denied");
    run.ReadRemote({{"init_soft_currency", "5000"}, {"init_hard_currency", "50"}});
    // No frame has run since the answer: the balances are in place when ReadRemote returns, and
    // the refused permission does not hold them back.
    EXPECT_EQ(run.prefs().GetInt(pref::kSoftCurrency), 5000);
    EXPECT_EQ(run.prefs().GetInt(pref::kHardCurrency), 50);
}

TEST(Notification, WaitsForTheRemoteValuesAndForAPendingAnswer) {
    Device device;
    plat::FakeNotifications service;
    // This fake replaces the desktop service, so the "allowed" setting given to the run below does
    // not decide anything here; the pending answer does.
    service.answer = plat::NotificationPermission::kPending;
    GameRun run(device, "allowed", &service);
    run.Pass(5.0);
    EXPECT_EQ(service.requests, 0) << "nothing runs before the remote values are read";
    EXPECT_FALSE(run.prefs().HasKey(Notification::FIRST_TIME_JOIN_GAME));
    run.ReadRemote();
    run.Pass(5.0);
    EXPECT_EQ(service.requests, 1);
    EXPECT_TRUE(service.channels.empty());
    // The player answers while the game waits.
    service.status = plat::NotificationPermission::kAllowed;
    // The 3 s count from the player's answer, not from the remote values read 5 s earlier, and the
    // wait does not ask a second time.
    run.Pass(2.9);
    EXPECT_TRUE(service.sent.empty());
    run.Pass(0.2);
    EXPECT_EQ(service.sent.size(), 8u);
    EXPECT_EQ(service.requests, 1);
}

TEST(Notification, ARunEndedBeforeTheSendSchedulesThemNextTime) {
    Device device;
    {
        GameRun first(device, "allowed");
        first.ReadRemote();
        // One second is short of the 3 s delay, so the flag is still unset when the run ends with
        // its scope, and the next run sends the reminders.
        first.Pass(1.0);
    }
    EXPECT_FALSE(device.fake.preferences.GetBool(Notification::firstTimeKey));
    GameRun second(device, "allowed");
    second.ReadRemote();
    second.Pass(3.1);
    EXPECT_EQ(second.notifications->Scheduled().size(), 8u);
}

}  // namespace
}  // namespace glim
