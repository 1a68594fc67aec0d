/*
 * Builds the store's screens under the home screen's node and links them to the menu code through
 * function slots in HomeHooks, so the menu opens a popup by calling a slot with plain arguments.
 * Awake creates the screens, wires the back key and the store's signals, and fills the slots at
 * the end; Start then places the icons inside the menu's own layout. The slots hold lambdas that
 * capture this object or raw panel pointers, which is why the destructor empties them. Controllers
 * reached through an instance pointer may be absent, and each use checks for that.
 */
#include "store/store_home_part.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "menus/button_back.h"
#include "menus/home_hooks.h"
#include "menus/main_menu_controller.h"
#include "menus/ui_menu_controller.h"
#include "store/button_saleoff.h"
#include "store/iap_controller.h"
#include "store/not_enough_currency_popup.h"
#include "store/popup_free_cash.h"
#include "store/popup_not_enough_gem.h"
#include "store/popup_saleoff.h"
#include "store/popup_vipmember.h"
#include "store/purchase_panels.h"
#include "store/saleoff_controller.h"
#include "store/shop_controller.h"
#include "store/starter_pack_icon.h"
#include "store/starter_pack_panel.h"
#include "store/subcription_controller.h"

namespace glim {

namespace {

// The gem pack the home screen's gem offer sells: the third of the catalogue.
constexpr int kHomeGemOffer = 2;

// Anchors from (0,0) to (1,1) with a zero size delta make the node exactly as large as its parent,
// whatever the screen size.
eng::Node* Host(eng::Node* parent, const char* name) {
    eng::Node* node = parent->CreateUIChild(name);
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    return node;
}

// The popup closes itself with the back key, like the home screen's own popups.
void BackCloses(const Services& services, eng::Node* host, const char* popup, const char* close) {
    // Both lookups search below the host, so the component that provides these nodes has to be
    // added first; each call in Awake follows its AddComponent.
    eng::FindNamed(host, popup)->AddComponent<ButtonBack>(services, eng::FindNamed(host, close));
}

}  // namespace

StoreHomePart::~StoreHomePart() {
    // The key keeps its initial 0 when Awake found no engine and so registered nothing; the engine
    // may also be gone by now.
    if (auto* engine = eng::Engine::Current(); engine && shopBackKey_)
        engine->input().RemoveBackHandler(shopBackKey_);
    // Each slot that FillHooks sets is emptied here. A slot added there needs a line here too, or
    // it would call into a destroyed screen.
    HomeHooks& hooks = HomeHooks::Get();
    hooks.showVipMemberPopup = {};
    hooks.showStarterPack = {};
    hooks.showPopupPremium = {};
    hooks.hidePopupPremium = {};
    hooks.initializePurchasing = {};
    hooks.connectBuyFullVersion = {};
    hooks.isFirstPurchase = {};
    hooks.showCongratulationPanel = {};
    hooks.closeCongratulationPanel = {};
    hooks.showFailedPanel = {};
    hooks.closeFailedPanel = {};
    hooks.showLoadingPanel = {};
    hooks.closeLoadingPanel = {};
    hooks.showRestoreResult = {};
    hooks.showShop = {};
    hooks.closeShop = {};
}

// Hosts are created back to front, so reordering them changes which popup covers which. The shop
// gets no BackCloses call, because its back key depends on the menu's state, checked in its own
// handler below.
void StoreHomePart::Awake() {
    eng::Node* root = node();
    eng::Node* shopHost = Host(root, "shopScreen");
    shop_ = shopHost->AddComponent<ShopController>(services_);
    eng::Node* offerHost = Host(root, "premiumScreen");
    offer_ = offerHost->AddComponent<SubcriptionController>(services_);
    BackCloses(services_, offerHost, "popupPremium", "closeButton");
    vipMember_ = Host(root, "vipMemberScreen")->AddComponent<PopupVipmember>();
    eng::Node* starterHost = Host(root, "starterPackScreen");
    starterPack_ = starterHost->AddComponent<StarterPackPanel>(services_);
    BackCloses(services_, starterHost, "starterPackPanel", "btnCloseStarterPack");
    eng::Node* saleHost = Host(root, "saleoffScreen");
    saleHost->AddComponent<PopupSaleoff>(services_);
    BackCloses(services_, saleHost, "popupSaleoff", "btnClose");
    eng::Node* freeHost = Host(root, "freeCashScreen");
    freeCash_ = freeHost->AddComponent<PopupFreeCash>(services_);
    BackCloses(services_, freeHost, "popupFreeCash", "btnClose");
    eng::Node* gemHost = Host(root, "notEnoughGemScreen");
    gemHost->AddComponent<PopupNotEnoughGem>(services_, kHomeGemOffer);
    BackCloses(services_, gemHost, "popupNotEnoughGem", "btnCloseGem");
    eng::Node* hintHost = Host(root, "notEnoughCurrencyScreen");
    hintHost->AddComponent<NotEnoughCurrencyPopup>();
    BackCloses(services_, hintHost, "notEnoughCurrencyPopup", "btnCloseHint");
    eng::Node* panelsHost = Host(root, "purchasePanelsScreen");
    auto* panels = panelsHost->AddComponent<PurchasePanels>();
    BackCloses(services_, panelsHost, "failedPanel", "btnCloseFailed");
    BackCloses(services_, panelsHost, "successRestorePurchase", "btnCloseRestore");
    BackCloses(services_, panelsHost, "congratulationPanel", "btnCloseCongratulation");

    // The shop's close goes through the home screen's panel manager (it keeps its menu state
    // and may show an interstitial); the back key closes it when no popup is over it.
    subs_ += shop_->onCloseClicked.Connect([this] {
        if (auto* ui = UIMenuController::instance)
            ui->CloseShopPanel();
        else
            shop_->Close();
    });
    if (auto* engine = eng::Engine::Current()) {
        eng::Node* shopPanel = eng::FindNamed(shopHost, "shopPanel");
        shopBackKey_ = engine->input().AddBackHandler(shopPanel, [] {
            auto* ui = UIMenuController::instance;
            // With the failed panel open over the shop, for example, AnyActive keeps the same key
            // press from closing the shop as well. The state check ignores the key while the shop
            // is not the current menu.
            if (ui && ui->stateMenu == UIMenuController::STATE_MENU::Shop &&
                !ButtonBack::AnyActive()) {
                ui->CloseShopPanel();
            }
        });
    }
    if (auto* iap = IAPController::instance) {
        // VIP withdrawn: the home screen's VIP button and insets follow.
        subs_ += iap->onFullVersionExpired.Connect([] {
            if (auto* menu = MainMenuController::instance) menu->ChangeFullVersionButton(false);
            if (auto* ui = UIMenuController::instance) ui->ApplySafeArea();
        });
        subs_ += iap->onVipChecked.Connect([] {
            if (auto* ui = UIMenuController::instance) ui->ApplySafeArea();
        });
    }
    // Comes after the screens are built, because the slots use the component pointers set above
    // and the purchase panels are looked up by node name.
    FillHooks();
    (void)panels;
}

// Forwards each slot to the store. The int arguments are cast straight to the store's enums, so
// callers have to pass the number of a real SubscriptionOpenAction or PlacementOpenShop value.
void StoreHomePart::FillHooks() {
    HomeHooks& hooks = HomeHooks::Get();
    hooks.showVipMemberPopup = [this] { vipMember_->Show(); };
    hooks.showStarterPack = [this](const std::string& source) {
        starterPack_->SetActionSource(source);
        starterPack_->Show();
    };
    hooks.showPopupPremium = [this](int action) {
        offer_->Show(static_cast<SubscriptionOpenAction>(action));
    };
    hooks.hidePopupPremium = [this] { offer_->ClosePanel(); };
    hooks.initializePurchasing = [] {
        if (auto* iap = IAPController::instance) iap->InitializePurchasing();
    };
    // OnBuyFullVersion is static, so connecting works even with no controller running. The
    // connection is handed back, which leaves its lifetime to the caller and not to subs_.
    hooks.connectBuyFullVersion = [](std::function<void()> fn) {
        return IAPController::OnBuyFullVersion.Connect(std::move(fn));
    };
    hooks.isFirstPurchase = [] {
        return IAPController::instance && IAPController::instance->isFirst;
    };
    // Looked up once and copied as a plain pointer into the lambdas below, so this host must stay
    // in place for as long as the slots are filled.
    PurchasePanels* panels =
        eng::FindNamed(node(), "purchasePanelsScreen")->GetComponent<PurchasePanels>();
    hooks.showCongratulationPanel = [panels](int value, const std::string& type) {
        panels->ShowCongratulationPanel(value, type);
    };
    hooks.closeCongratulationPanel = [panels] { panels->CloseCongratulationPanel(); };
    hooks.showFailedPanel = [panels] { panels->ShowFailedPanel(); };
    hooks.closeFailedPanel = [panels] { panels->CloseFailedPanel(); };
    hooks.showLoadingPanel = [panels] { panels->ShowLoadingPanel(); };
    hooks.closeLoadingPanel = [panels] { panels->CloseLoadingPanel(); };
    hooks.showRestoreResult = [panels](const std::string& text) {
        panels->ShowRestoreResult(text);
    };
    hooks.showShop = [this](int placement) {
        shop_->Show(static_cast<PlacementOpenShop>(placement));
    };
    hooks.closeShop = [this] { shop_->Close(); };
}

void StoreHomePart::Start() {
    PlaceHomeIcons();
}

// Without the menu or its slot nothing is placed, and the saleoff controller is not started from
// here either.
void StoreHomePart::PlaceHomeIcons() {
    auto* menu = MainMenuController::instance;
    if (!menu || !menu->starterPackIcon) return;
    // The home screen keeps a slot for the starter pack: its countdown icon takes it over.
    eng::Node* slot = menu->starterPackIcon;
    // Hides the slot's old content before the icon's host is created; in the other order the new
    // host would be hidden along with it.
    for (const auto& child : slot->children()) child->SetActive(false);
    auto* icon = Host(slot, "starterPackIconHost")->AddComponent<StarterPackIcon>();
    // The slot's frame goes with the icon.
    if (!icon->isRun) slot->SetActive(false);
    subs_ += icon->onHidden.Connect([slot] { slot->SetActive(false); });
    // The flash-sale button goes in the same column, below the missions button.
    eng::Node* above = eng::FindNamed(menu->node(), "dailyMissionButton");
    // The starter-pack slot is the reference when the missions button is absent or has no rect to
    // copy from.
    if (!above || !above->rect()) above = slot;
    if (eng::Node* parent = above->parent()) {
        eng::Node* sale = parent->CreateUIChild("saleoffButtonHost");
        sale->SetAnchors(above->rect()->anchorMin, above->rect()->anchorMax);
        sale->SetPivot(above->rect()->pivot);
        // The new button shares its reference's parent, anchors and pivot, so the offset is a
        // plain step down: a reference at y = -200 puts this button at y = -350.
        sale->SetAnchoredPosition(above->anchoredPosition() - eng::Vec2{0.0f, 150.0f});
        sale->SetSizeDelta(above->rect()->sizeDelta);
        sale->AddComponent<ButtonSaleoff>();
    }
    // Started last, once the sale popup from Awake and the button above both exist.
    if (auto* saleoff = SaleoffController::instance) saleoff->Start();
}

}  // namespace glim
