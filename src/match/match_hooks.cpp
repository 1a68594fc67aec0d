/*
 * Forwards the match's sounds and analytics events to the controller instance present at the time
 * of the call, and reports calls that found none.
 */
#include "match/match_hooks.h"

#include <set>

#include "platform/log.h"
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"

namespace glim {

void Skipped(const std::string& what) {
    static std::set<std::string> told;
    // insert yields true only for a new name, so repeats stay silent.
    if (told.insert(what).second) plat::Log().info("{} is not in the game yet; skipped", what);
}

void MatchSfx(const char* clip) {
    if (SoundController* sound = SoundController::instance) sound->PlaySFX(clip);
}

void MatchReport(const char* event, const std::vector<TrackingParameter>& params) {
    if (LogTrackingEvent* log = LogTrackingEvent::instance) {
        log->LogEvent(event, params);
    } else {
        plat::Log().warn("Analytics event {} not sent: no tracking controller", event);
    }
}

}  // namespace glim
