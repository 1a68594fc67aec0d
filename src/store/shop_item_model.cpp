/*
 * Fills one pack cell of the shop and starts its purchase. Awake finds the cell's nodes and hooks
 * the buy button, so it has to run before Init can show anything. Init keeps the entry and derives
 * the product id, and Buy reads both later, so a tap buys the pack of the latest Init.
 */
#include "store/shop_item_model.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "platform/device.h"
#include "state/remote_config_controller.h"
#include "store/iap_controller.h"
#include "store/store_context.h"
#include "store/store_names.h"
#include "store/store_seam.h"

namespace glim {

std::string ShopItemModel::PriceText(const Services& services, const std::string& productId,
                                     double price) {
    const std::string catalogue = store::DollarText(price);
    return store::UseStorePrices(services) ? store::LocalizedOr(productId, catalogue) : catalogue;
}

// Every kind other than "SOFT" takes the hard pictures. "SOFT" with id 9 gives soft_6.png, and id
// 0 gives soft_1.png.
std::string ShopItemModel::PicturePath(const std::string& kind, int id) {
    const int picture = std::clamp(id, 1, kPictures);
    return fmt::format("builtin/ui/shop/{}_{}.png", kind == "SOFT" ? "soft" : "hard", picture);
}

void ShopItemModel::Awake() {
    eng::Node* cell = node();
    packageImage_ = eng::FindNamed(cell, "packageImage");
    valueText_ = eng::FindNamed(cell, "valueText");
    priceText_ = eng::FindNamed(cell, "priceText");
    saleFrame_ = eng::FindNamed(cell, "saleFrame");
    saleText_ = eng::FindNamed(cell, "saleText");
    click_ = eng::OnClick(eng::FindNamed(cell, "buyBtn"), [this] { Buy(); });
}

void ShopItemModel::Init(const ShopData& entry, const std::string& kind) {
    data = entry;
    type = kind;
    // Built from the entry's own id, not the clamped picture number, so pack 7 shows picture 6 but
    // is still bought as 7.
    productID = (kind == "SOFT" ? store::kSoftPackagePrefix : store::kHardPackagePrefix) +
                std::to_string(entry.id);
    if (auto* image = packageImage_ ? packageImage_->GetComponent<eng::Image>() : nullptr) {
        // Fitted to the card's picture slot (the pictures are drawn larger than it).
        image->sprite = eng::SpriteCache::Default().Get(PicturePath(kind, entry.id));
    }
    eng::SetLabel(valueText_, std::to_string(entry.value));
    eng::SetLabel(saleText_, entry.text);
    if (saleFrame_) saleFrame_->SetActive(!entry.text.empty());
    eng::SetLabel(priceText_, PriceText(services_, productID, entry.price));
}

void ShopItemModel::Buy() {
    store::seam::PlaySFX("sfx_tap");
    // Passes the plain catalogue price, not the label's text, which may be a localized store
    // price.
    if (auto* iap = IAPController::instance)
        iap->BuyPackage(productID, fmt::format("{}", data.price), true);
}

}  // namespace glim
