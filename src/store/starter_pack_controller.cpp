/*
 * Keeps the starter-pack offer's window in preferences. Start records the beginning once, and
 * RemainTime works out the seconds left on each call from that record, the remote pack's length
 * and the clock, so no counter is held in memory. isOff is only a snapshot taken by Start.
 */
#include "store/starter_pack_controller.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/preferences.h"
#include "state/remote_config_controller.h"

namespace glim {

StarterPackController* StarterPackController::instance = nullptr;

StarterPackController::StarterPackController(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

StarterPackController::~StarterPackController() {
    if (instance == this) instance = nullptr;
}

StarterPack StarterPackController::Pack() {
    auto* remote = RemoteConfigController::instance;
    return remote ? remote->packageDetail.starter_pack : StarterPack{};
}

int64_t StarterPackController::Now() const {
    return services_.clock ? services_.clock->LocalUnixTime() : 0;
}

void StarterPackController::Start() {
    auto* prefs = services_.preferences;
    if (!prefs) return;
    // Zero means the window has not begun, so later calls keep the first start time.
    if (prefs->GetInt(TIME_START) == 0) prefs->SetInt(TIME_START, static_cast<int>(Now()));
    startTime = DateTimeFromSeconds(static_cast<double>(prefs->GetInt(TIME_START)));
    isOff = IsBought() || RemainTime() <= 0;
}

bool StarterPackController::IsBought() const {
    return services_.preferences && services_.preferences->GetBool(STARTER_PACK_BOUGHT);
}

int64_t StarterPackController::RemainTime() const {
    if (!services_.preferences) return 0;
    const int64_t start = services_.preferences->GetInt(TIME_START);
    if (start == 0) return 0;
    // A negative length counts as 0. With `lasted` 48 the length is 172800 seconds, and one hour
    // after the start 169200 are left.
    const int64_t length = int64_t{std::max(Pack().lasted, 0)} * 3600;
    // A device clock set back before the start does not lengthen the offer.
    return std::clamp<int64_t>(start + length - Now(), 0, length);
}

}  // namespace glim
