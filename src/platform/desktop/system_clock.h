/*
 * Keeps one steady-clock point, taken at construction, from which run time is counted; the UTC
 * readings need no state.
 */
#pragma once
// The device's real clocks.
#include <chrono>

#include "platform/clock.h"

namespace plat {

class SystemClock : public Clock {
  public:
    SystemClock();
    double RunTime() const override;
    double UtcNow() const override;
    int64_t UtcOffsetSeconds() const override;

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace plat
