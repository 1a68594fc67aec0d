#pragma once
// The texts of the advert placements: what the mediation service is asked about and what
// analytics reports, with the rules for which placements also carry the topic and the item.
#include <string>

#include "services/rewarded_placement_name.h"
#include "services/rewarded_state.h"
#include "state/interstitial_placement_name.h"

namespace glim {

// The member name of `state` ("Normal_Hire_Item"): the rewarded advert's mediation placement.
const char* RewardedStateName(RewardedState state);

// The analytics text of a rewarded placement; event-mode texts where the game has two.
// Values outside the table read "null".
const char* RewardedPlacementText(RewardedPlacementName placement, bool eventMode);
// The analytics text of an interstitial placement, as above.
const char* InterstitialPlacementText(InterstitialPlacementName placement, bool eventMode);
// The mediation placement an interstitial's caller asks about ("Submit_Item"); empty for
// placements nobody asks about.
const char* InterstitialMediationPlacement(InterstitialPlacementName placement);

// Placements whose reports name the item the advert is about.
bool RewardedPlacementNamesItem(RewardedPlacementName placement);
// Placements whose advert reports name the topic outside a match.
bool RewardedPlacementNamesTopic(RewardedPlacementName placement);
// The same for the reward and prompt reports, which also name it for the not-enough-cash
// popups of the event panel.
bool RewardedRewardNamesTopic(RewardedPlacementName placement);
bool InterstitialPlacementNamesTopic(InterstitialPlacementName placement);

}  // namespace glim
