/*
 * Appends each requested pulse to a list that grows for the object's lifetime, and reports
 * success.
 */
#include "platform/desktop/desktop_haptics.h"

#include "platform/log.h"

namespace plat {

bool DesktopHaptics::Perform(HapticKind kind, double duration) {
    pulses_.push_back({kind, duration});
    Log().debug("Haptics: pulse kind {} for {} s", static_cast<int>(kind), duration);
    return true;
}

}  // namespace plat
