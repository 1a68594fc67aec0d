/*
 * Thin forwarding functions between the store and the game's services. Each one that goes through
 * a controller's instance looks it up at call time, so a controller may appear or go away between
 * calls and the store's code needs no null checks of its own.
 */
#include "store/store_seam.h"

#include <set>

#include "platform/log.h"
#include "services/attribution_manager.h"
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"

namespace glim::store::seam {

namespace {
// insert reports true only for a text not yet in the set, so two calls with the same text write
// one log line.
void Missing(const char* what) {
    static std::set<std::string> told;
    if (told.insert(what).second) plat::Log().info("Store: {} is not in the game yet", what);
}
}  // namespace

void LogEvent(const std::string& name, const std::vector<TrackingParameter>& params) {
    if (auto* log = LogTrackingEvent::instance) log->LogEvent(name, params);
}

void LogSource(const std::string& type, const std::string& placement, int amount) {
    if (auto* log = LogTrackingEvent::instance) log->LogSource(type, placement, amount);
}

void LogAdRewardPrompt(RewardedPlacementName placement) {
    if (auto* log = LogTrackingEvent::instance) log->LogAdRewardPrompt(placement);
}

void PushInAppPurchase(const std::string& productId, const std::string& price,
                       const std::string& quantity, const std::string& currency) {
    if (auto* attribution = AttributionManager::instance)
        attribution->PushEvent_In_app_purchase(productId, price, quantity, currency);
}

void LoadBanner() {
    if (auto* ads = AdController::instance) ads->LoadBanner();
}

bool RewardedVideoAvailable() {
    auto* ads = AdController::instance;
    return ads != nullptr && ads->RewardedVideoAvailable();
}

void ShowRewardedAd(RewardedState state, RewardedPlacementName placement,
                    std::function<void()> onRewarded,
                    std::function<void(RewardedAdResult)> onEnded) {
    if (auto* ads = AdController::instance) {
        ads->ShowRewardedAd(state, placement, std::move(onRewarded), std::move(onEnded));
    } else if (onEnded) {
        // With no controller the caller still gets its ending, before this function returns, and
        // onRewarded is not called. An empty onEnded is allowed here.
        onEnded(RewardedAdResult::NotShown);
    }
}

// A static call, so a notice can be registered before any advert controller exists.
eng::Connection OnRewardLoaded(std::function<void()> notice) {
    return AdController::OnRewardLoaded(std::move(notice));
}

void FlyCurrency(const eng::Node*, bool, int) {
    Missing("a currency flight to this screen's counters");
}

void PlaySFX(const char* clip) {
    if (auto* sound = SoundController::instance) sound->PlaySFX(clip);
}

}  // namespace glim::store::seam
