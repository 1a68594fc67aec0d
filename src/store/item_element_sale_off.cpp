/*
 * Writes the campaign's share off onto a mark that either already sits in an item cell or is built
 * here. Awake settles which case applies; Refresh rewrites the text and, for a built badge only,
 * sets its visibility.
 */
#include "store/item_element_sale_off.h"

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "store/saleoff_controller.h"

namespace glim {

void ItemElementSaleOff::RegisterLayoutComponent() {
    eng::RegisterLayoutComponent("ItemElementSaleOff", [](eng::Node* node, const nlohmann::json&,
                                                          const eng::LayoutContext&) {
        node->AddComponent<ItemElementSaleOff>();
    });
}

void ItemElementSaleOff::Awake() {
    // Asked before AdoptLayout, which brings a txtOff of its own; afterwards the two cases would
    // look the same.
    ownsBadge_ = eng::FindNamed(node(), "txtOff") == nullptr;
    if (ownsBadge_) eng::AdoptLayout(node(), kLayout, kNodes);
    Refresh();
}

void ItemElementSaleOff::Refresh() {
    auto* saleoff = SaleoffController::instance;
    const auto campaign = SaleoffController::Campaign();
    if (campaign) {
        eng::SetLabel(
            eng::FindNamed(node(), "txtOff"),
            std::to_string(SaleoffController::PercentOff(campaign->discount_ratio)) + "% OFF");
    }
    if (ownsBadge_) {
        eng::FindNamed(node(), "itemSaleOffBadge")
            ->SetActive(saleoff && campaign && saleoff->isDiscount);
    }
}

}  // namespace glim
