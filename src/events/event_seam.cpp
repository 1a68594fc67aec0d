#include "events/event_seam.h"

#include "platform/log.h"
#include "services/ad_controller.h"
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"

namespace glim::event_seam {

namespace {

void Missing(const char* owner, const std::string& call) {
    plat::Log().info("{} is not in the game yet: {} skipped", owner, call);
}

}  // namespace

void LogEvent(const std::string& name, const std::vector<TrackingParameter>& params) {
    if (auto* log = LogTrackingEvent::instance) log->LogEvent(name, params);
}

void LogSinks(const std::string& type, const std::string& placement, int amount) {
    if (auto* log = LogTrackingEvent::instance) log->LogSinks(type, placement, amount);
}

void LogAdRewardPrompt(RewardedPlacementName placement) {
    if (auto* log = LogTrackingEvent::instance) log->LogAdRewardPrompt(placement);
}

bool RewardedVideoAvailable() {
    auto* ads = AdController::instance;
    return ads != nullptr && ads->RewardedVideoAvailable();
}

void ShowRewardedAd(RewardedState state, RewardedPlacementName placement,
                    std::function<void(bool)> done) {
    auto* ads = AdController::instance;
    if (ads == nullptr) {
        if (done) done(false);
        return;
    }
    ads->ShowRewardedAd(
        state, placement,
        [done] {
            if (done) done(true);
        },
        [done](RewardedAdResult result) {
            // The reward action has already told the caller.
            if (result != RewardedAdResult::Rewarded && done) done(false);
        });
}

void PlaySFX(const char* clip) {
    if (auto* sound = SoundController::instance) sound->PlaySFX(clip);
}

bool CanStartEventGame() {
    Missing("MainMenuController", "event match check");
    return false;
}

bool StartEventGame(const EventModel& event) {
    Missing("MainMenuController", "event match of event " + std::to_string(event.event_id));
    return false;
}

void SetMenuState(const std::string& state) {
    Missing("UIMenuController", "menu state " + state);
}

void OnOffCanvasGemsBar(bool on) {
    Missing("MainMenuController", std::string("gems bar ") + (on ? "on" : "off"));
}

void CheckShowInterstitial(const std::string& name, InterstitialPlacementName placement) {
    Missing("UIMenuController",
            "interstitial check " + name + " " + std::to_string(static_cast<int>(placement)));
}

void FeatureTutClickEvent() {
    Missing("FeatureTUT", "event click");
}

void ShowOfflinePopup() {
    Missing("OfflinePopup", "offline notice");
}

eng::Connection OnBuyFullVersion(std::function<void(bool)>) {
    Missing("IAPController", "VIP change listener");
    return {};
}

void OpenFreeCash(const std::string& placement) {
    Missing("PopupFreeCash", "free cash " + placement);
}

void ShowShopPanel(const std::string& placement) {
    Missing("ShopController", "shop " + placement);
}

}  // namespace glim::event_seam
