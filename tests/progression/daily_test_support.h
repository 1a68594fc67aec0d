#pragma once
// The daily rewards' test bed: the game's own built-in content and remote defaults, a virtual
// device clock, and a fake time service whose answer sets the server clock through WorldTime.
#include <cstdint>
#include <string>

#include "platform/preferences.h"
#include "services/log_tracking_event.h"
#include "state/game_manager.h"
#include "state/remote_config_controller.h"
#include "state/state_test_support.h"
#include "state/world_time.h"

namespace glim::test {

inline constexpr int64_t kHour = 3600;
inline constexpr int64_t kDaySeconds = 86400;
inline constexpr int64_t kYear = 365 * kDaySeconds;
// 2026-12-02 10:00 UTC: inside the built-in login campaign.
inline constexpr int64_t kMorning = 1796083200 + kDaySeconds + 10 * kHour;

struct DailyBed {
    explicit DailyBed(int64_t deviceUtc = kMorning) {
        fake.clock.SetDeviceUtc(static_cast<double>(deviceUtc));
        gm.GetValue();
    }

    // The time service answers `unix` now; from here the server clock runs with run time.
    void ServerAnswers(int64_t unix) {
        fake.http.SetText("http://time.test/api/ip",
                          R"({"unixtime":)" + std::to_string(unix) + "}");
        worldTime.GetTime();
        fake.http.Poll();
    }
    // The remote values were read (the fetch race ended).
    void RemoteRead() { remote.isInitialize = true; }
    // Time passes: run time and the device clock together.
    void Advance(double seconds) { fake.clock.Advance(seconds); }
    int64_t ServerNow() const { return worldTime.GetCurrentUnixTime(); }

    plat::FakePreferences& prefs() { return fake.preferences; }
    int Soft() { return fake.preferences.GetInt("SOFT_CURRENCY_VALUE", -1); }
    int Hard() { return fake.preferences.GetInt("HARD_CURRENCY_VALUE", -1); }

    FakeServices fake{true};
    RemoteConfigController remote{fake.services};
    WorldTime worldTime{fake.services};
    GameManager gm{fake.services};
    LogTrackingEvent tracking{fake.services};
};

}  // namespace glim::test
