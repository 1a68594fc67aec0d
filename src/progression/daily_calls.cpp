/*
 * Forwards requests from the daily screens to controllers found through their static instance
 * pointers. The pointer is read afresh on each call, so a controller may appear or vanish between
 * calls. Plain notifications go through Reach, which either runs a small lambda on the controller
 * or hands the call's name to Skipped. The functions that must return an answer, run a callback or
 * look deeper than the controller itself do their own null checks.
 */
#include "progression/daily_calls.h"

#include <memory>
#include <set>

#include "competition/currency_reward.h"
#include "engine/node.h"
#include "menus/feature_tut.h"
#include "menus/main_menu_controller.h"
#include "menus/ui_menu_controller.h"
#include "platform/log.h"
#include "progression/progression_keys.h"
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"

namespace glim::daily_calls {

namespace {

// One line per call kind: the log says what is missing without repeating it every frame.
void Skipped(const std::string& call) {
    // The set lives as long as the program, so a name is logged once per run even when its
    // controller comes and goes in between. The name is the key: two calls sharing one would share
    // a single log line.
    static std::set<std::string> reported;
    if (!reported.insert(call).second) return;
    plat::Log().info("Daily rewards: {} skipped, not in the game yet", call);
}

// Calls `action` on the controller in its slot, or says once that it is not there.
template <typename Controller, typename Action>
void Reach(Controller* controller, const char* call, Action action) {
    // The action runs before Reach returns, which is why the lambdas passed in can capture the
    // caller's arguments by reference.
    if (controller != nullptr) {
        action(*controller);
    } else {
        Skipped(call);
    }
}

}  // namespace

void PlaySound(const char* clip) {
    Reach(SoundController::instance, "SoundController.PlaySFX",
          [&](SoundController& sound) { sound.PlaySFX(clip); });
}

void LogEvent(const std::string& name, const std::vector<TrackingParameter>& parameters) {
    Reach(LogTrackingEvent::instance, "LogTrackingEvent.LogEvent",
          [&](LogTrackingEvent& log) { log.LogEvent(name, parameters); });
}

void LogSource(const std::string& type, const std::string& placement, int amount) {
    Reach(LogTrackingEvent::instance, "LogTrackingEvent.LogSource",
          [&](LogTrackingEvent& log) { log.LogSource(type, placement, amount); });
}

void LogAdRewardPrompt(RewardedPlacementName placement) {
    Reach(LogTrackingEvent::instance, "LogTrackingEvent.LogAdRewardPrompt",
          [&](LogTrackingEvent& log) { log.LogAdRewardPrompt(placement); });
}

bool RewardedVideoAvailable() {
    auto* ads = AdController::instance;
    // A missing controller reads as no video available, so callers need no separate check.
    if (ads == nullptr) Skipped("AdController.RewardedVideoAvailable");
    return ads != nullptr && ads->RewardedVideoAvailable();
}

void ShowRewardedAd(RewardedState state, RewardedPlacementName placement,
                    std::function<void(AdEnd)> done) {
    auto* ads = AdController::instance;
    if (ads == nullptr) {
        Skipped("AdController.ShowRewardedAd");
        // The callback runs inside this call, before it returns, so a caller waiting for an end
        // still gets one. Callers must be ready to hear it that early.
        if (done) done(AdEnd::NotShown);
        return;
    }
    // The reward action and the end report come separately; the caller hears one of them.
    auto told = std::make_shared<bool>(false);
    // Both lambdas hold copies of done and share one flag on the heap, because they can be called
    // after this function has returned and its locals are gone.
    ads->ShowRewardedAd(
        state, placement,
        [done, told] {
            *told = true;
            // The flag is already set here, so an end report that arrives while done is running is
            // dropped too.
            if (done) done(AdEnd::Rewarded);
        },
        [done, told](RewardedAdResult result) {
            // After a reward the end report is ignored. Without one, its result is passed on
            // unchanged and becomes the one answer the caller hears.
            if (*told) return;
            *told = true;
            if (done) done(result);
        });
}

void CheckShowInterstitial(std::string_view adPlacement, InterstitialPlacementName placement) {
    Reach(UIMenuController::instance, "UIMenuController.CheckShowInterstitial",
          [&](UIMenuController& ui) {
              ui.CheckShowInterstitial(std::string(adPlacement), placement);
          });
}

void StartGame() {
    Reach(MainMenuController::instance, "MainMenuController.StartGame",
          [&](MainMenuController& menu) { menu.StartGame(); });
}

void StartEventGame(const EventModel& event) {
    Reach(MainMenuController::instance, "MainMenuController.StartEventGame",
          [&](MainMenuController& menu) { menu.StartEventGame(event); });
}

void AutoShowPanel() {
    Reach(MainMenuController::instance, "MainMenuController.AutoShowPanel",
          [&](MainMenuController& menu) { menu.AutoShowPanel(); });
}

void CheckMissionDone() {
    Reach(MainMenuController::instance, "MainMenuController.CheckMissionDone",
          [&](MainMenuController& menu) { menu.CheckMissionDone(); });
}

void OnOffCanvasGemsBar(bool onTop) {
    Reach(MainMenuController::instance, "MainMenuController.OnOffCanvasGemsBar",
          [&](MainMenuController& menu) { menu.OnOffCanvasGemsBar(onTop); });
}

void SetSpinBadge(bool shown) {
    auto* menu = MainMenuController::instance;
    // The spin button's child 4 is its free-spin badge.
    if (menu == nullptr || menu->spinButton == nullptr || menu->spinButton->ChildCount() <= 4) {
        Skipped("MainMenuController spin badge");
        return;
    }
    menu->spinButton->Child(4)->SetActive(shown);
}

void CheckDailySpinTutorial() {
    Reach(FeatureTUT::instance, "FeatureTUT spin hint",
          [](FeatureTUT& tut) { tut.CheckDailySpinTutorial(); });
}

bool Credit(const std::string& rewardType, int amount, const std::string& placement) {
    // Checked before paying, so that a false result means nothing was credited and the caller can
    // leave its claim open, as DailyLoginController::Claim does.
    if (GameManager::instance == nullptr) {
        plat::Log().warn("Daily rewards: no GameManager, {} {} not credited", amount, rewardType);
        return false;
    }
    CreditCurrency(rewardType, amount, placement);
    return true;
}

}  // namespace glim::daily_calls
