#pragma once
// The event views' calls into controllers other parts of the game own. Adverts, analytics and
// sounds go straight to their controllers (nothing happens when one is not there, as in a unit
// test). The home screen, the shop and the VIP purchase are not in the game yet: each of their
// calls logs one line and does nothing — no match is started, no shop opens.
#include <functional>
#include <string>
#include <vector>

#include "engine/connection.h"
#include "services/rewarded_placement_name.h"
#include "services/rewarded_state.h"
#include "state/interstitial_placement_name.h"
#include "state/records/event_model.h"
#include "state/tracking_parameter.h"

namespace glim::event_seam {

// LogTrackingEvent.
void LogEvent(const std::string& name, const std::vector<TrackingParameter>& params = {});
void LogSinks(const std::string& type, const std::string& placement, int amount);
void LogAdRewardPrompt(RewardedPlacementName placement);

// AdController. `done` runs once: true when the reward was earned, false when the advert
// ended early or could not be shown.
bool RewardedVideoAvailable();
void ShowRewardedAd(RewardedState state, RewardedPlacementName placement,
                    std::function<void(bool rewarded)> done);

// SoundController.
void PlaySFX(const char* clip);

// The home screen: the event match start (false when it could not start), the menu state, the
// gems bar over popups, the interstitial check when a panel closes, the feature tutorial and the
// offline popup.
bool CanStartEventGame();
bool StartEventGame(const EventModel& event);
void SetMenuState(const std::string& state);
void OnOffCanvasGemsBar(bool on);
void CheckShowInterstitial(const std::string& name, InterstitialPlacementName placement);
void FeatureTutClickEvent();
void ShowOfflinePopup();

// IAPController.OnBuyFullVersion: `handler` runs when VIP is granted or withdrawn.
[[nodiscard]] eng::Connection OnBuyFullVersion(std::function<void(bool)> handler);

// The shop and its free-cash offer.
void OpenFreeCash(const std::string& placement);
void ShowShopPanel(const std::string& placement);

}  // namespace glim::event_seam
