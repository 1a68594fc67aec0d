/*
 * Shows one gem pack from the catalogue and hands its purchase to the store gateway. Awake picks
 * the pack and fills in the texts and picture once; Show and Close only open and close the panel,
 * and OnBuy starts the purchase. The gateway's onPackageBought signal closes the panel, so OnBuy
 * leaves it open.
 */
#include "store/popup_not_enough_gem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "platform/log.h"
#include "state/remote_config_controller.h"
#include "store/iap_controller.h"
#include "store/shop_item_model.h"
#include "store/store_context.h"
#include "store/store_names.h"
#include "store/store_seam.h"

namespace glim {

PopupNotEnoughGem* PopupNotEnoughGem::instance = nullptr;

PopupNotEnoughGem::~PopupNotEnoughGem() {
    if (instance == this) instance = nullptr;
}

void PopupNotEnoughGem::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PopupNotEnoughGem::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup_ = eng::FindNamed(root, "popupNotEnoughGem");
    popup_->SetActive(false);
    subs_ += eng::OnClick(eng::FindNamed(root, "btnBuyGem"), [this] { OnBuy(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnCloseGem"), [this] { Close(); });
    // Connected only if the gateway exists by now; one created later would not close this popup.
    if (auto* iap = IAPController::instance)
        subs_ += iap->onPackageBought.Connect([this] { Close(); });

    const auto* remote = RemoteConfigController::instance;
    // The conditional yields a temporary vector, which the reference keeps alive until Awake
    // returns; pack_ takes its own copy of the entry.
    const auto& hard = remote ? remote->packageDetail.hard_data : std::vector<ShopData>{};
    if (hard.empty()) {
        plat::Log().info("Gem offer: the catalogue has no gem packs");
        eng::FindNamed(root, "btnBuyGem")->SetActive(false);
        // pack_ stays empty, which makes OnBuy return at once.
        return;
    }
    // An entry the catalogue does not have falls back to the nearest one.
    const int index = std::clamp(packageId, 0, static_cast<int>(hard.size()) - 1);
    // With six packs, a packageId of 9 is clamped to 5, the last entry, and -1 to 0.
    pack_ = hard[index];
    // Built from the entry's id, not its index. OnBuy must build the same string, or the price
    // shown would belong to another product.
    const std::string product = store::kHardPackagePrefix + std::to_string(pack_->id);
    eng::SetLabel(eng::FindNamed(root, "textValue"), "+" + std::to_string(pack_->value));
    std::string price = IAPController::instance
                            ? IAPController::instance->GetLocalizedPrice(product)
                            : std::string();
    // The label is written only here, so the catalogue price stays on it even if the store
    // connects later.
    if (price.empty()) price = "$" + fmt::format("{}", pack_->price);
    eng::SetLabel(eng::FindNamed(root, "textPrice"), price);
    if (auto* image = eng::FindNamed(root, "packImage")->GetComponent<eng::Image>())
        image->sprite =
            eng::SpriteCache::Default().Get(ShopItemModel::PicturePath("HARD", pack_->id));
}

void PopupNotEnoughGem::Show() {
    eng::ShowPanel(popup_);
}

void PopupNotEnoughGem::Close() {
    if (popup_->activeSelf()) eng::ClosePanel(popup_);
}

void PopupNotEnoughGem::OnBuy() {
    if (!pack_) return;
    store::seam::PlaySFX("sfx_tap");
    if (auto* iap = IAPController::instance) {
        iap->BuyPackage(store::kHardPackagePrefix + std::to_string(pack_->id),
                        fmt::format("{}", pack_->price), true);
    }
}

}  // namespace glim
