#pragma once
// The event views' calls into controllers other parts of the game own: adverts, analytics,
// sounds and the home screen go straight to their controllers (nothing happens when one is not
// there, as in a unit test without a home screen). The free-cash offer and the VIP purchase are
// not in the game yet: their calls log one line and do nothing.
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
void StartEventGame(const EventModel& event);
// UIMenuController.stateMenu: Menu 1, Event 4, ListEvent 5.
void SetMenuState(int state);
void OnOffCanvasGemsBar(bool on);
void CheckShowInterstitial(const std::string& name, InterstitialPlacementName placement);
void FeatureTutClickEvent();
void ShowOfflinePopup();

// IAPController.OnBuyFullVersion: `handler` runs when VIP is granted.
[[nodiscard]] eng::Connection OnBuyFullVersion(std::function<void()> handler);

// The shop (a PlacementOpenShop value), the VIP offer (a SubscriptionOpenAction value) and the
// free-cash offer (its actionSource: 1 cash short to join an event, 2 to play one).
void ShowShopPanel(int placement);
void ShowPopupPremium(int action);
void OpenFreeCash(int actionSource);

}  // namespace glim::event_seam
