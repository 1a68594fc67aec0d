/*
 * Rewrites catalogue prices in place, so applying the rules twice compounds the ratios.
 */
#include "state/price_rules.h"

#include <cmath>
#include <limits>

namespace glim {

namespace {
constexpr int kSkinType = 41;
constexpr int kNoSaleType = 6;
}  // namespace

int ScalePrice(int price, float ratio) {
    const float scaled = std::trunc(static_cast<float>(price) * ratio);
    // Written as a negation so that NaN also ends as 0, along with zero and negative products.
    if (!(scaled > 0.0f)) return 0;
    // The int maximum rounds up to 2147483648 as a float, so whatever passes this test fits the
    // cast.
    if (scaled >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(scaled);
}

void ApplyPriceRules(ItemData& catalogue, const PriceRules& rules) {
    for (auto& itemType : catalogue.types) {
        for (auto& item : itemType.items) {
            if (item.price_unit == "1" && rules.softRatio != 1.0f) {
                item.price = ScalePrice(item.price, rules.softRatio);
            } else if (item.price_unit == "2" && rules.hardRatio != 1.0f) {
                item.price = ScalePrice(item.price, rules.hardRatio);
            }
            // Sees the scaled price: 3 at ratio 0.2 truncates to 0 and then takes the free-item
            // price.
            if (item.price == 0 && rules.freeItemPrice != 0 && itemType.type != kSkinType) {
                item.price = rules.freeItemPrice;
            }
            // Comes last, so the free-item price is discounted too; 0.75 turns 100 into 75.
            if (rules.saleRatio && itemType.type != kNoSaleType) {
                item.price = ScalePrice(item.price, *rules.saleRatio);
            }
        }
    }
}

}  // namespace glim
