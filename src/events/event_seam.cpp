#include "events/event_seam.h"

#include "platform/log.h"

namespace glim::event_seam {

namespace {

void Missing(const char* owner, const std::string& call) {
    plat::Log().info("{} is not in the game yet: {} skipped", owner, call);
}

}  // namespace

void LogEvent(const std::string& name, const std::vector<TrackingParameter>&) {
    Missing("LogTrackingEvent", "event " + name);
}

void LogSinks(const std::string& type, const std::string& placement, int amount) {
    Missing("LogTrackingEvent", "sink " + type + " " + placement + " " + std::to_string(amount));
}

void LogAdRewardPrompt(const std::string& placement) {
    Missing("LogTrackingEvent", "advert prompt " + placement);
}

bool RewardedVideoAvailable() {
    Missing("AdController", "rewarded advert check");
    return false;
}

void ShowRewardedAd(const std::string& state, const std::string& placement,
                    std::function<void(bool)> done) {
    Missing("AdController", "rewarded advert " + state + " " + placement);
    if (done) done(false);
}

void PlaySFX(const std::string& clip) {
    Missing("SoundController", "sound " + clip);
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

void CheckShowInterstitial(const std::string& name, const std::string& placement) {
    Missing("UIMenuController", "interstitial check " + name + " " + placement);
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
