/*
 * Forwards calls from the event views to the controllers that own adverts, tracking, sound and the
 * menus, so the views need not test whether those exist. Most functions look up a controller's
 * static instance at the moment of the call and skip the work when it is null. The shop and the
 * VIP listener go through callbacks in HomeHooks instead, which are tested before use. No state is
 * kept here, so a controller created later is picked up by the next call.
 */
#include "events/event_seam.h"

#include "menus/feature_tut.h"
#include "menus/home_hooks.h"
#include "menus/main_menu_controller.h"
#include "menus/ui_menu_controller.h"
#include "platform/log.h"
#include "services/ad_controller.h"
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"
#include "state/offline_popup.h"

namespace glim::event_seam {

namespace {

// Logs at info level because an absent owner is an expected state here, not an error.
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

// The outcome reaches `done` from one of two callbacks, each holding its own copy. With no
// AdController, `done(false)` runs before this function returns, so the caller must have its own
// state ready before calling.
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

// StartEventGame drops the call silently when there is no main menu, so ask here first, before
// taking anything from the player for the match.
bool CanStartEventGame() {
    if (MainMenuController::instance == nullptr) {
        Missing("MainMenuController", "event match");
        return false;
    }
    return true;
}

void StartEventGame(const EventModel& event) {
    if (auto* menu = MainMenuController::instance) menu->StartEventGame(event);
}

void SetMenuState(int state) {
    if (auto* ui = UIMenuController::instance) {
        // The cast is unchecked: the caller must pass a number that STATE_MENU defines.
        ui->stateMenu = static_cast<UIMenuController::STATE_MENU>(state);
    }
}

void OnOffCanvasGemsBar(bool on) {
    if (auto* menu = MainMenuController::instance) menu->OnOffCanvasGemsBar(on);
}

void CheckShowInterstitial(const std::string& name, InterstitialPlacementName placement) {
    if (auto* ui = UIMenuController::instance) ui->CheckShowInterstitial(name, placement);
}

void FeatureTutClickEvent() {
    if (auto* tut = FeatureTUT::instance) tut->ClickEvent();
}

void ShowOfflinePopup() {
    if (OfflinePopup::instance != nullptr) {
        OfflinePopup::instance->Show();
    } else {
        Missing("OfflinePopup", "offline notice");
    }
}

eng::Connection OnBuyFullVersion(std::function<void()> handler) {
    auto& hooks = HomeHooks::Get();
    // Without the hook the handler is dropped and an empty connection returned, so a caller can
    // store the result the same way in both cases.
    if (!hooks.connectBuyFullVersion) {
        Missing("IAPController", "VIP change listener");
        return {};
    }
    return hooks.connectBuyFullVersion(std::move(handler));
}

void ShowShopPanel(int placement) {
    auto& hooks = HomeHooks::Get();
    if (hooks.showShop) {
        hooks.showShop(placement);
    } else {
        Missing("ShopController", "shop " + std::to_string(placement));
    }
}

void ShowPopupPremium(int action) {
    if (auto* menu = MainMenuController::instance) menu->ShowPopupPremium(action);
}

void OpenFreeCash(int actionSource) {
    Missing("PopupFreeCash", "free cash " + std::to_string(actionSource));
}

}  // namespace glim::event_seam
