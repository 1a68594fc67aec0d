/*
 * Puts the store's screens over the gameplay screen and lets the match open them through the slots
 * in MatchHooks, which the destructor empties because their lambdas capture this object. Traffic
 * also runs the other way: the shop's close click and the purchase controller's VIP signals come
 * back here and are passed on to the gameplay UI and the item list.
 */
#include "store/store_match_part.h"

#include "engine/node.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/ui_controller.h"
#include "platform/preferences.h"
#include "state/keys.h"
#include "store/iap_controller.h"
#include "store/popup_free_cash.h"
#include "store/popup_vipmember.h"
#include "store/purchase_panels.h"
#include "store/shop_controller.h"
#include "store/store_seam.h"
#include "store/subcription_controller.h"

namespace glim {

namespace {

eng::Node* Host(eng::Node* parent, const char* name) {
    eng::Node* node = parent->CreateUIChild(name);
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    return node;
}

}  // namespace

StoreMatchPart::~StoreMatchPart() {
    MatchHooks& hooks = MatchHooks::Get();
    hooks.showFreeCash = {};
    hooks.showShop = {};
    hooks.showPremium = {};
}

void StoreMatchPart::Awake() {
    eng::Node* root = node();
    shop_ = Host(root, "shopScreen")->AddComponent<ShopController>(services_);
    freeCash_ = Host(root, "freeCashScreen")->AddComponent<PopupFreeCash>(services_);
    offer_ = Host(root, "premiumScreen")->AddComponent<SubcriptionController>(services_);
    vipMember_ = Host(root, "vipMemberScreen")->AddComponent<PopupVipmember>();
    Host(root, "purchasePanelsScreen")->AddComponent<PurchasePanels>();

    MatchHooks& hooks = MatchHooks::Get();
    hooks.showFreeCash = [this](int actionSource) { freeCash_->Show(actionSource); };
    hooks.showShop = [this](int placement) {
        shop_->Show(static_cast<PlacementOpenShop>(placement));
    };
    hooks.showPremium = [this](int openAction) {
        offer_->Show(static_cast<SubscriptionOpenAction>(openAction));
    };
    subs_ += shop_->onCloseClicked.Connect([this] { CloseShopPanel(); });
    // This signal is static, so it is connected outside the instance check below;
    // onFullVersionExpired belongs to the controller object and needs one.
    subs_ += IAPController::OnBuyFullVersion.Connect([this] { UpgradeVipMemberSuccess(); });
    if (auto* iap = IAPController::instance) {
        // A match started straight from the command line never passed the home screen: the
        // store connects here then (at once when it already is).
        iap->InitializePurchasing();
        // VIP withdrawn: the current category is shown again without its VIP items.
        subs_ += iap->onFullVersionExpired.Connect([] {
            // Passing the type already selected makes the list build again without changing
            // category.
            if (auto* items = ItemController::instance) items->ChangeType(items->typeID);
            if (auto* ui = UIController::instance) ui->Layout();
        });
    }
}

void StoreMatchPart::CloseShopPanel() {
    // The shop is closed first, so it is already on its way out when the interstitial check runs.
    shop_->Close();
    if (auto* ui = UIController::instance)
        ui->CheckShowInterstitial("Shop_Back", InterstitialPlacementName::ShopGameplayClose);
}

// Runs on each VIP purchase signal, whether or not the offer is open. The reward popup needs both
// a first purchase and a finished tutorial, and missing preferences count as unfinished; the
// gameplay UI is told in either case.
void StoreMatchPart::UpgradeVipMemberSuccess() {
    offer_->ClosePanel();
    auto* iap = IAPController::instance;
    const bool tutorialDone =
        services_.preferences && services_.preferences->GetBool(pref::kIsTutDone, false);
    if (iap && iap->isFirst && tutorialDone) vipMember_->Show();
    if (auto* ui = UIController::instance) ui->UpgradeVipMemberSuccess();
}

}  // namespace glim
