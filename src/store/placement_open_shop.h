#pragma once
// Where the shop was opened from, and what that means for its analytics action, the
// free-currency source and the VIP offer it leads to.
#include <string>

#include "services/rewarded_placement_name.h"
#include "store/subscription_open_action.h"

namespace glim {

enum class PlacementOpenShop {
    AddGemGameplay = 0,
    AddCashGameplay = 1,
    ShopHome = 2,
    AddGemHome = 3,
    AddCashHome = 4,
    BuyItemGem = 5,
    NotEnoughGemJoinEvent = 6,
};

// "click_add_gem_event" / "click_add_gem_normal", "click_home", ...; "null" for any other value.
std::string ShopActionName(PlacementOpenShop source, bool eventMode);
// "free_cash_add_gem_event", "free_cash_shop_home", ...; "null" for any other value.
std::string FreeCurrencySourceName(PlacementOpenShop source, bool eventMode);
// The free-currency advert's placement; FreeCashShopHome for any other value.
RewardedPlacementName FreeCashPlacement(PlacementOpenShop source);
// The VIP offer's open action: the match's shop knows 0, 1 and 5, the home screen's 2, 3, 4
// and 6; anything else is None.
SubscriptionOpenAction VipOpenAction(PlacementOpenShop source, bool inMatch);

}  // namespace glim
