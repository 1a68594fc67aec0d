#pragma once
// The names the event views pass to the shop and the home screen (analytics names are in
// services/tracking_names.h, advert placements in their enums).

namespace glim {

namespace event_place {
inline constexpr const char* kFreeCashPlayEvent = "PlayEvent";
inline constexpr const char* kFreeCashJoinEvent = "JoinEvent";
inline constexpr const char* kShopNotEnoughGemJoinEvent = "NotEnoughGemJoinEvent";
// The VIP bottom's button: the shop's VIP offer.
inline constexpr const char* kShopEventVip = "EventVip";
inline constexpr const char* kInterstitialEventsBack = "Events_Back";
}  // namespace event_place

// UIMenuController.stateMenu values the event views set.
namespace menu_state {
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kEvent = "Event";
inline constexpr const char* kListEvent = "ListEvent";
}  // namespace menu_state

}  // namespace glim
