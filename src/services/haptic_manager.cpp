/*
 * Plays the tap through the one registered manager. The static HapticFeedback forwards to Perform,
 * which checks for the platform's haptics on the first call and keeps the answer, so a missing
 * service is logged once and not at every click. HapticFeedback does not consult the vibration
 * switch; a caller that respects it asks IsVibrationOn first, as ButtonHaptic does.
 */
#include "services/haptic_manager.h"

#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace glim {

HapticManager* HapticManager::instance = nullptr;

namespace {
// Lookup failures when there is not even a manager: logged once per run.
bool missingManagerLogged = false;
}  // namespace

HapticManager::HapticManager(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

HapticManager::~HapticManager() {
    if (instance == this) instance = nullptr;
}

bool HapticManager::HapticFeedback() {
    if (instance == nullptr) {
        if (!missingManagerLogged) {
            missingManagerLogged = true;
            plat::Log().error(
                "Exception during HapticFeedbackManager initialization: no haptic manager");
        }
        return false;
    }
    return instance->Perform();
}

bool HapticManager::Perform() {
    if (!lookedUp_) {
        lookedUp_ = true;
        usable_ = services_.haptics != nullptr;
        if (!usable_) {
            plat::Log().error(
                "Exception during HapticFeedbackManager initialization: no haptics on this "
                "device");
        }
    }
    return usable_ && services_.haptics->Perform(plat::HapticKind::kKeyboardTap);
}

bool HapticManager::IsVibrationOn() const {
    // Without preferences the switch counts as on, the same default as for a key that is not
    // stored.
    return services_.preferences == nullptr || services_.preferences->GetBool(kVibrationKey, true);
}

}  // namespace glim
