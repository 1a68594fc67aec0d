#pragma once
// The sale-off mark on an item of the match's lists: the share taken off its price, shown
// while the discount is on.
#include <array>

#include "engine/component.h"

namespace glim {

class ItemElementSaleOff : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/item_saleoff_badge.json";
    static constexpr std::array kNodes{"itemSaleOffBadge", "txtOff"};

    void Awake() override;
    // Shown exactly while the discount is on.
    void Refresh();
};

}  // namespace glim
