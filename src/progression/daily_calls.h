#pragma once
// What the daily rewards call in other parts of the game: sounds, analytics, adverts, the
// home screen's menus, the currency balances and the tutorial hand. A controller that is not
// in the game (or not on this screen) is skipped with one log line per call kind; nothing
// pretends it ran.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ad_controller.h"
#include "services/rewarded_placement_name.h"
#include "services/rewarded_state.h"
#include "state/interstitial_placement_name.h"
#include "state/records/event_model.h"
#include "state/tracking_parameter.h"

namespace glim::daily_calls {

// How a rewarded advert ended for its caller.
using AdEnd = RewardedAdResult;

// One effect clip by name (SoundController's clip names).
void PlaySound(const char* clip);

// An analytics event with its parameters in order.
void LogEvent(const std::string& name, const std::vector<TrackingParameter>& parameters = {});
// "source": currency earned ("cash" or "gem") at `placement`.
void LogSource(const std::string& type, const std::string& placement, int amount);
// "ad_reward_prompt" for a rewarded placement offered on screen.
void LogAdRewardPrompt(RewardedPlacementName placement);

bool RewardedVideoAvailable();
// Shows a rewarded advert; `done` hears exactly once how it ended (Rewarded as soon as the
// reward is earned).
void ShowRewardedAd(RewardedState state, RewardedPlacementName placement,
                    std::function<void(AdEnd)> done);
void CheckShowInterstitial(std::string_view adPlacement, InterstitialPlacementName placement);

// The home screen (main menu and its panel manager).
void StartGame();
void StartEventGame(const EventModel& event);
void AutoShowPanel();
void CheckMissionDone();
// Puts the currency bars above the panels (true) or back on their normal layer.
void OnOffCanvasGemsBar(bool onTop);
// The home screen's free-spin badge.
void SetSpinBadge(bool shown);
// The daily-spin tutorial hand may show after a daily popup closes.
void CheckDailySpinTutorial();

// Pays `amount` of "SOFT" (cash) or any other kind (gems) for `placement` and reports it as
// earned ("source"); an amount below 1 pays nothing. False, with one log line, when there is
// no GameManager to pay into.
bool Credit(const std::string& rewardType, int amount, const std::string& placement);

}  // namespace glim::daily_calls
