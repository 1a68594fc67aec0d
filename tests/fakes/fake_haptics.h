#pragma once
// Haptics that record every pulse; `works` false makes every call fail.
#include <vector>

#include "platform/haptics.h"

namespace plat {

class FakeHaptics : public plat::Haptics {
  public:
    bool Perform(plat::HapticKind kind, double duration = 0.0) override {
        if (!works) return false;
        pulses.push_back({kind, duration});
        return true;
    }
    std::vector<plat::HapticPulse> pulses;
    bool works = true;
};

}  // namespace plat
