/*
 * Gives whole-second UTC and local times, rounding down so pre-1970 times stay in order.
 */
#include "platform/clock.h"

#include <cmath>

namespace plat {

int64_t Clock::UtcUnixTime() const {
    return static_cast<int64_t>(std::floor(UtcNow()));
}

int64_t Clock::LocalUnixTime() const {
    return UtcUnixTime() + UtcOffsetSeconds();
}

}  // namespace plat
