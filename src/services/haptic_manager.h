#pragma once
// The device's light tap vibration. The platform's haptics are looked up once, on first use;
// when that fails the error is logged and every later call answers false.
#include "state/services.h"

namespace glim {

class HapticManager {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static HapticManager* instance;
    // The settings' vibration switch (bool, on when absent); buttons vibrate only while on.
    static constexpr const char* kVibrationKey = "VIBRATION";

    explicit HapticManager(const Services& services);
    ~HapticManager();
    HapticManager(const HapticManager&) = delete;
    HapticManager& operator=(const HapticManager&) = delete;

    // The platform's standard keyboard-tap feedback; true when performed.
    static bool HapticFeedback();
    // The stored vibration switch.
    bool IsVibrationOn() const;

  private:
    bool Perform();

    Services services_;
    bool lookedUp_ = false;
    bool usable_ = false;
};

}  // namespace glim
