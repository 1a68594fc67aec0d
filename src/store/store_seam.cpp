#include "store/store_seam.h"

#include <set>

#include "platform/log.h"

namespace glim::store::seam {

namespace {
void Missing(const char* what) {
    static std::set<std::string> told;
    if (told.insert(what).second) plat::Log().info("Store: {} is not in the game yet", what);
}
}  // namespace

void LogEvent(const std::string&, const std::vector<TrackingParameter>&) {
    Missing("LogTrackingEvent.LogEvent");
}
void LogSource(const std::string&, const std::string&, int) {
    Missing("LogTrackingEvent.LogSource");
}
void PushInAppPurchase(const std::string&, const std::string&, const std::string&,
                       const std::string&) {
    Missing("AttributionManager.PushEvent_In_app_purchase");
}
void LoadBanner() {
    Missing("AdController.LoadBanner");
}
void FlyCurrency(const eng::Node*, bool, int) {
    Missing("ParabolaController.FollowParabola");
}
void PlaySFX(const char*) {
    Missing("SoundController.PlaySFX");
}

}  // namespace glim::store::seam
