#pragma once
// The long-lived sound and analytics controllers reached in one line by the small screens of
// this folder; without them (a test that has none) nothing plays and nothing is logged.
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"

namespace glim {

inline void PlayEffect(const char* clip) {
    if (auto* sound = SoundController::instance) sound->PlaySFX(clip);
}

inline void ReportEvent(const char* event) {
    if (auto* log = LogTrackingEvent::instance) log->LogEvent(event);
}

}  // namespace glim
