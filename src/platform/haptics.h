#pragma once
// The device's haptic feedback.
#include <string_view>

namespace plat {

enum class HapticKind { kKeyboardTap, kLight, kMedium, kHeavy };

struct HapticPulse {
    HapticKind kind = HapticKind::kKeyboardTap;
    double duration = 0.0;  // seconds; 0 for the platform's standard length
};

class Haptics {
  public:
    virtual ~Haptics() = default;
    // True when the feedback was performed.
    virtual bool Perform(HapticKind kind, double duration = 0.0) = 0;
};

}  // namespace plat
