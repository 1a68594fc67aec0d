#pragma once
// What the roadmap and the profile call in other parts of the game beyond the daily rewards'
// calls (sounds, analytics, adverts, interstitials: daily_calls.h): the new-item announcement,
// the feature tutorial's roadmap hand, the VIP offer, the home screen's
// input. A controller that is not in the game is skipped with one log line per call kind;
// nothing pretends it ran.
#include <string>

namespace eng {
class Node;
}

namespace glim::road_map_calls {

// The new-item announcement for the trophy count: prepared (its pictures start loading),
// loaded, shown (false when there is no announcement to show). Without the announcement there
// is nothing to wait for.
void PrepareNewItems(int trophies);
bool NewItemsLoaded();
bool ShowNewItems();

// The feature tutorial's roadmap hand (on while the tutorial points at the roadmap).
bool IsTutRoadmap();
void ClearTutRoadmap();

// The VIP offer, opened from `action` (a SubscriptionOpenAction value).
void ShowPopupPremium(int action);

// The home screen takes taps (true) or not.
void SetHomeInput(eng::Node* anyHomeNode, bool on);

// Logs one line the first time `call` is skipped.
void Skipped(const std::string& call);

}  // namespace glim::road_map_calls
