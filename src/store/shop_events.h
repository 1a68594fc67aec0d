#pragma once
// The shop's reports: "shop_open" and the purchase events "shop_buy" and "shop_buy_success",
// with the action of the shop that is open ("null" when none is).
#include <optional>
#include <string>
#include <vector>

#include "state/services.h"
#include "state/tracking_parameter.h"
#include "store/placement_open_shop.h"

namespace glim {

// "topic_value" in the match or for NotEnoughGemJoinEvent; "item" for BuyItemGem.
void AddShopContext(const Services& services, std::optional<PlacementOpenShop> source,
                    std::vector<TrackingParameter>& params);
// "action", "package", "value", "currency" ("USD"), then the shop context.
void LogBuyItemEvent(const Services& services, const std::string& eventName,
                     const std::string& package, const std::string& price);

}  // namespace glim
