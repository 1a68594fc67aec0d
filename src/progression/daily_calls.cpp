#include "progression/daily_calls.h"

#include <limits>
#include <set>

#include "platform/analytics.h"
#include "platform/log.h"
#include "progression/progression_keys.h"
#include "state/game_manager.h"

namespace glim::daily_calls {

namespace {

// One line per call kind: the log says what is missing without repeating it every frame.
void Skipped(const std::string& call) {
    static std::set<std::string> reported;
    if (!reported.insert(call).second) return;
    plat::Log().info("Daily rewards: {} skipped, not in the game yet", call);
}

int SaturatingAdd(int balance, int amount) {
    if (amount > 0 && balance > std::numeric_limits<int>::max() - amount) {
        return std::numeric_limits<int>::max();
    }
    return balance + amount;
}

}  // namespace

void PlaySound(std::string_view clip) {
    Skipped("SoundController.PlaySound(" + std::string(clip) + ")");
}

void LogEvent(const Services& services, const std::string& name,
              const std::vector<TrackingParameter>& parameters) {
    if (services.analytics == nullptr) return;
    std::vector<plat::AnalyticsParam> params;
    params.reserve(parameters.size());
    for (const auto& p : parameters) params.push_back(p.parameter);
    services.analytics->LogEvent(name, params);
}

void LogSource(const std::string& type, const std::string& placement, int amount) {
    Skipped("LogTrackingEvent.LogSource(" + placement + ")");
    (void)type;
    (void)amount;
}

void LogAdRewardPrompt(std::string_view placement) {
    Skipped("LogTrackingEvent.LogAdRewardPrompt(" + std::string(placement) + ")");
}

bool RewardedVideoAvailable() {
    Skipped("AdController.RewardedVideoAvailable");
    return false;
}

void ShowRewardedAd(std::string_view state, std::string_view placement,
                    std::function<void(AdEnd)> done) {
    Skipped("AdController.ShowRewardedAd(" + std::string(state) + ", " + std::string(placement) +
            ")");
    if (done) done(AdEnd::NotShown);
}

void CheckShowInterstitial(std::string_view adPlacement, InterstitialPlacementName) {
    Skipped("UIMenuController.CheckShowInterstitial(" + std::string(adPlacement) + ")");
}

void StartGame() {
    Skipped("MainMenuController.StartGame");
}

void StartEventGame(const EventModel& event) {
    Skipped("MainMenuController.StartEventGame(" + std::to_string(event.event_id) + ")");
}

void AutoShowPanel() {
    Skipped("MainMenuController.AutoShowPanel");
}

void CheckMissionDone() {
    Skipped("MainMenuController.CheckMissionDone");
}

void OnOffCanvasGemsBar(bool) {
    Skipped("MainMenuController.OnOffCanvasGemsBar");
}

void SetSpinBadge(bool) {
    Skipped("MainMenuController spin badge");
}

void CheckDailySpinTutorial() {
    Skipped("daily-spin tutorial hand");
}

bool Credit(std::string_view rewardType, int amount) {
    auto* gm = GameManager::instance;
    if (gm == nullptr) {
        plat::Log().warn("Daily rewards: no GameManager, {} {} not credited", amount, rewardType);
        return false;
    }
    // A reward table with a negative amount must not take money away.
    if (amount <= 0) return true;
    if (rewardType == progression_keys::kSoft) {
        gm->softCurrencyChanged(SaturatingAdd(gm->softCurrencyChanged(), amount));
    } else {
        gm->hardCurrencyChanged(SaturatingAdd(gm->hardCurrencyChanged(), amount));
    }
    return true;
}

std::string CurrencyName(std::string_view rewardType) {
    return rewardType == progression_keys::kSoft ? "cash" : "gem";
}

}  // namespace glim::daily_calls
