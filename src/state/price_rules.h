#pragma once
// The price rules applied to an item catalogue once it is read: the remote price ratios, the
// price of free items, and a running sale-off campaign's discount.
#include <optional>

#include "state/records/item.h"

namespace glim {

struct PriceRules {
    float softRatio = 1.0f;  // item_soft_price_ratio, on prices in soft currency ("1")
    float hardRatio = 1.0f;  // item_hard_price_ratio, on prices in hard currency ("2")
    int freeItemPrice = 0;   // change_free_item_price: what a free item costs (0: stays free)
    std::optional<float> saleRatio;  // the discount of a sale-off campaign that runs now
};

// price x ratio truncated toward zero, held inside the range of a price; a negative product
// (a purchase that would pay the player) becomes free.
int ScalePrice(int price, float ratio);

// Applies the rules to every item, in order: ratio, free-item price (not for skins), sale-off
// (not for type 6).
void ApplyPriceRules(ItemData& catalogue, const PriceRules& rules);

}  // namespace glim
