#pragma once
// What the roadmap and the profile call in other parts of the game beyond the daily rewards'
// calls (sounds, analytics, adverts, interstitials: daily_calls.h): the new-item announcement,
// the feature tutorial's roadmap hand, the VIP offer, the home screen's input. A controller
// that is not in the game is skipped with one log line per call kind; nothing pretends it ran.
#include <string>

#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {
class NewItemPopup;
}

namespace glim::road_map_calls {

// A new-item announcement on a full-screen node under `parent`, shown at canvas `order`.
NewItemPopup* AddNewItemPopup(eng::Node* parent, const Services& services, int order);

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
