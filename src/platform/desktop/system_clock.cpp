/*
 * Run time comes from the steady clock, so setting the device's time does not move it.
 */
#include "platform/desktop/system_clock.h"

#include <ctime>

namespace plat {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::RunTime() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SystemClock::UtcNow() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t SystemClock::UtcOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Zero is also the offset of UTC, so callers cannot tell a failed conversion from it.
    if (!localtime_r(&now, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace plat
