#include "store/item_element_sale_off.h"

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "store/saleoff_controller.h"

namespace glim {

void ItemElementSaleOff::Awake() {
    eng::AdoptLayout(node(), kLayout, kNodes);
    Refresh();
}

void ItemElementSaleOff::Refresh() {
    auto* saleoff = SaleoffController::instance;
    const auto campaign = SaleoffController::Campaign();
    const bool on = saleoff && campaign && saleoff->isDiscount;
    eng::FindNamed(node(), "itemSaleOffBadge")->SetActive(on);
    if (on) {
        eng::SetLabel(
            eng::FindNamed(node(), "txtOff"),
            std::to_string(SaleoffController::PercentOff(campaign->discount_ratio)) + "% OFF");
    }
}

}  // namespace glim
