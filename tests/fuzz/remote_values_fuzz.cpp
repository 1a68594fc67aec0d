// The remote configuration as it arrives: the fetched document (key -> value) read by the
// service, every value applied by the controller the way the game reads it at start, and the
// values read again later (road map, avatar unlocks, daily spin, update notice).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_support.h"
#include "platform/desktop/http_remote_config.h"
#include "progression/daily_spin.h"
#include "state/game_manager.h"
#include "state/popup_update_require.h"
#include "state/remote_config_controller.h"
#include "state/state_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static glim::test::FakeServices* fake = new glim::test::FakeServices(true);
    const auto values = plat::ParseRemoteDocument(fuzz::Text(data, size));
    if (!values) return 0;
    fake->remote.active = *values;
    fake->preferences = plat::FakePreferences();
    glim::RemoteConfigController remote(fake->services);
    remote.GetValue();
    glim::GameManager game(fake->services);
    glim::GameManager::ParseLevelUnlock(remote.avatarLevelUnlock);
    glim::DailySpin::ChooseTable(fake->services);
    glim::PopupUpdateRequire::Decide(remote.versionControl, "1.2.3");
    fuzz::Forget(*fake);
    return 0;
}
