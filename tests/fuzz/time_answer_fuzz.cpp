// The time server's answer: read as the game reads it, then the clock the daily rewards,
// events and VIP days count with. An answer that is taken must give a time at or after 1970.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "state/remote_config_controller.h"
#include "state/state_test_support.h"
#include "state/world_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static glim::test::FakeServices* fake = new glim::test::FakeServices(true);
    static glim::RemoteConfigController* remote = new glim::RemoteConfigController(fake->services);
    remote->timeAPIUrl = "http://time.test/api/ip";
    remote->timeAPIUrlBackup = "http://time.test/backup";
    fake->http.SetText(remote->timeAPIUrl, fuzz::Text(data, size));
    fake->http.SetText(remote->timeAPIUrlBackup, fuzz::Text(data, size));
    glim::WorldTime clock(fake->services);
    clock.GetTime();
    fake->http.Drain(1);
    if (clock.currentState == glim::WorldTime::State::Success) {
        if (clock.GetCurrentUnixTime() <= 0) fuzz::Finding("a taken time answer before 1970");
        clock.GetCurrentDateTime();
    }
    fuzz::Forget(*fake);
    return 0;
}
