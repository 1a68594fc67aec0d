#pragma once
// Haptics on the desktop: no motor, so every pulse is recorded (and logged at debug level).
#include <vector>

#include "platform/haptics.h"

namespace plat {

class DesktopHaptics : public Haptics {
  public:
    bool Perform(HapticKind kind, double duration = 0.0) override;
    const std::vector<HapticPulse>& Pulses() const { return pulses_; }

  private:
    std::vector<HapticPulse> pulses_;
};

}  // namespace plat
