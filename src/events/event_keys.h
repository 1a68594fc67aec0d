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

// Where a spend or an advert happened, as the analytics and the advert service name it.
namespace event_place {
inline constexpr const char* kSinkEventPlay = "event_play";
inline constexpr const char* kSinkEventJoin = "event_join";
inline constexpr const char* kCurrencyCash = "cash";
inline constexpr const char* kCurrencyGem = "gem";
inline constexpr const char* kRewardedEventPlay = "EventPlay";
inline constexpr const char* kRewardedEventJoin = "EventJoin";
inline constexpr const char* kRewardedStatePlay = "Play_Event";
inline constexpr const char* kRewardedStateUnlock = "Unlocl_Event";
inline constexpr const char* kFreeCashPlayEvent = "PlayEvent";
inline constexpr const char* kFreeCashJoinEvent = "JoinEvent";
inline constexpr const char* kShopNotEnoughGemJoinEvent = "NotEnoughGemJoinEvent";
inline constexpr const char* kInterstitialEventsBack = "Events_Back";
inline constexpr const char* kInterstitialEventPanelClose = "EventPanelClose";
inline constexpr const char* kInterstitialEventListClose = "EventListClose";
}  // namespace event_place

// UIMenuController.stateMenu values the event views set.
namespace menu_state {
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kEvent = "Event";
inline constexpr const char* kListEvent = "ListEvent";
}  // namespace menu_state

// Sounds the event views play.
namespace event_sound {
inline constexpr const char* kTap = "tap";
inline constexpr const char* kOpen = "open";
inline constexpr const char* kClose = "close";
}  // namespace event_sound

}  // namespace glim
