#pragma once
// A calendar instant as the game handles it: wall-clock fields counted from 1970-01-01 00:00,
// to the millisecond. Server times are UTC; the device's local date-time includes its offset.
#include <chrono>
#include <cstdint>

namespace glim {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// 1970-01-01 00:00:00 plus `seconds` (fractions kept to the millisecond).
inline DateTime DateTimeFromSeconds(double seconds) {
    return DateTime(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0)));
}

// Whole seconds since 1970-01-01 00:00 (toward minus infinity).
inline int64_t SecondsOf(DateTime t) {
    return std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count();
}

}  // namespace glim
