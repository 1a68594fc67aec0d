#pragma once
// The sale-off mark on an item of the match's lists: the share taken off its price ("50% OFF").
// On a node of its own it brings its badge and shows it while the discount is on; on an item
// cell's own mark (a layout's "ItemElementSaleOff" component over a node with a `txtOff` text)
// it only writes the text, and the cell decides when the mark shows.
#include <array>

#include "engine/component.h"

namespace glim {

class ItemElementSaleOff : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/item_saleoff_badge.json";
    static constexpr std::array kNodes{"itemSaleOffBadge", "txtOff"};

    // Lets layouts put the mark on a node: {"type": "ItemElementSaleOff"}.
    static void RegisterLayoutComponent();

    void Awake() override;
    void Refresh();

  private:
    bool ownsBadge_ = false;
};

}  // namespace glim
