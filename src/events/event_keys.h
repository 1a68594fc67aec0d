#pragma once
// The values the event views pass to the shop, the free-cash offer, the VIP offer and the home
// screen (analytics names are in services/tracking_names.h, advert placements in their enums).

namespace glim {

namespace event_place {
// PopupFreeCash.actionSource.
inline constexpr int kFreeCashJoinEvent = 1;
inline constexpr int kFreeCashPlayEvent = 2;
// ShopController.PlacementOpenShop.
inline constexpr int kShopNotEnoughGemJoinEvent = 6;
// The interstitial's name when an event panel or the event list closes.
inline constexpr const char* kInterstitialEventsBack = "Events_Back";
}  // namespace event_place

// UIMenuController.STATE_MENU values the event views set.
namespace menu_state {
inline constexpr int kMenu = 1;
inline constexpr int kEvent = 4;
inline constexpr int kListEvent = 5;
}  // namespace menu_state

}  // namespace glim
