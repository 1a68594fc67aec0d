#pragma once
// The event screens' calls into controllers that other parts of the game own: adverts,
// analytics, sounds, the home screen's panels and match start, the shop and the free-cash offer.
// Until such a controller is in the game, its call logs one line and does nothing: no advert
// is reported available and no match is started.
#include <functional>
#include <string>
#include <vector>

#include "engine/connection.h"
#include "state/records/event_model.h"
#include "state/tracking_parameter.h"

namespace glim::event_seam {

// LogTrackingEvent.
void LogEvent(const std::string& name, const std::vector<TrackingParameter>& params = {});
void LogSinks(const std::string& type, const std::string& placement, int amount);
void LogAdRewardPrompt(const std::string& placement);

// AdController.
bool RewardedVideoAvailable();
// `done` runs with true only when the reward was earned; with false when the advert ended
// early or could not be shown.
void ShowRewardedAd(const std::string& state, const std::string& placement,
                    std::function<void(bool rewarded)> done);

// SoundController.
void PlaySFX(const std::string& clip);

// The home screen: the event match start (false when it could not start), the menu state, the
// gems bar over popups and the interstitial check when a panel closes.
bool CanStartEventGame();
bool StartEventGame(const EventModel& event);
void SetMenuState(const std::string& state);
void OnOffCanvasGemsBar(bool on);
void CheckShowInterstitial(const std::string& name, const std::string& placement);
void FeatureTutClickEvent();

// The offline popup of the home screen (no server time).
void ShowOfflinePopup();

// IAPController.OnBuyFullVersion: `handler` runs when VIP is granted or withdrawn.
[[nodiscard]] eng::Connection OnBuyFullVersion(std::function<void(bool)> handler);

// The shop and its free-cash offer.
void OpenFreeCash(const std::string& placement);
void ShowShopPanel(const std::string& placement);

}  // namespace glim::event_seam
