#pragma once
// The names the event screens share with the outside: analytics events and their parameters,
// advert placements and states, sounds, menu states. The event controller's preference keys are
// its own constants (EventModeController::SCORE_EVENT and the rest).

#include "services/tracking_names.h"

namespace glim {

namespace event {
inline constexpr const char* kEventClaimReward = ev::event_claim_reward;
}  // namespace event

namespace event_param {
inline constexpr const char* kTopicValue = param::topic_value;
inline constexpr const char* kRank = param::rank;
}  // namespace event_param

}  // namespace glim
