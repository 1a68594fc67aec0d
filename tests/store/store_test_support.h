/*
 * Builds a purchase controller on fakes for tests that need no screens. The validator is given the
 * fake signer's public key, so receipts made by Deliver go through real signature checks. Results
 * are read back from the stored preferences and from what RecordingPanels noted. Restart swaps the
 * controller but keeps the preferences and the fake store, which is how a test closes and reopens
 * the game.
 */
#pragma once
// The purchase controller over a fake store whose receipts a real validator checks, with the
// game's own built-in catalogue, and purchase panels that record what they were asked to show.
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_ad_mediation.h"
#include "fakes/fake_store.h"
#include "fakes/fake_subscription_service.h"
#include "platform/receipt_validator.h"
#include "state/hooks.h"
#include "state/remote_config_controller.h"
#include "state/state_test_support.h"
#include "store/iap_controller.h"
#include "store/purchase_panels_view.h"

namespace glim::test {

// Shared by the validator and by Deliver's default, so passing another package to Deliver makes a
// receipt that does not match.
inline constexpr const char* kPackage = "com.lumetra.glimmora";

// Every product of the game's catalogue on sale at $4.99.
inline void PutCatalogueOnSale(plat::FakeStore& store) {
    for (const auto& def : IAPController::Catalogue()) {
        auto& p = store.products[def.id];
        p.definition = def;
        p.available_to_purchase = true;
        p.metadata.localized_price = 4.99;
        p.metadata.localized_price_string = "$4.99";
        p.metadata.iso_currency_code = "USD";
    }
}

class RecordingPanels : public PurchasePanelsView {
  public:
    void ShowCongratulationPanel(int value, const std::string& type) override {
        shown.push_back("congratulation " + std::to_string(value) + " " + type);
        // Runs after the entry is recorded, so a callback can step in at this point of a purchase
        // and already find the panel in the list.
        if (onCongratulation) onCongratulation();
    }
    void ShowFailedPanel() override {
        loading = false;
        shown.push_back("failed");
    }
    void ShowLoadingPanel() override { loading = true; }
    void CloseLoadingPanel() override { loading = false; }
    void ShowRestoreResult(const std::string& text) override {
        loading = false;
        shown.push_back("restore " + text);
    }
    std::vector<std::string> shown;
    bool loading = false;
    std::function<void()> onCongratulation;
};

struct StoreFixture {
    StoreFixture() {
        fake.services.store = &store;
        fake.services.receiptValidator = &validator;
        fake.services.subscriptions = &subscriptions;
        fake.services.ads = &ads;
        subscriptions.Initialize("k", plat::SubscriptionLaunchMode::AnalyticsOnly,
                                 plat::SubscriptionEnvironment::Production);
        PutCatalogueOnSale(store);
        // Comes last, since the controller is built from the services filled in above.
        Restart();
    }
    // Hooks are global, so they are reset to keep one test's callbacks from reaching the next.
    ~StoreFixture() { Hooks::Get() = Hooks{}; }

    // A new run over the same stored data: a fresh controller, connected to the store.
    void Restart() {
        // The connection is dropped before the controller it came from, and the store's listener
        // is cleared before a new one connects.
        panelsConnection = {};
        iap.reset();
        store.initialized = false;
        store.listener = nullptr;
        iap = std::make_unique<IAPController>(fake.services);
        panelsConnection = iap->SetPurchasePanels(&panels);
        iap->InitializePurchasing();
        store.Connect();
    }
    plat::PurchaseProcessingResult Deliver(const std::string& product, const std::string& order,
                                           int state = 0, const std::string& package = kPackage) {
        return store.Deliver(product, signer.Receipt(product, order, package, state), order);
    }
    int Soft() const { return fake.preferences.GetInt("SOFT_CURRENCY_VALUE", 1000); }
    int Hard() const { return fake.preferences.GetInt("HARD_CURRENCY_VALUE", 10); }
    bool Vip() const { return fake.preferences.GetBool("FULL_VERSION"); }
    std::vector<std::string> Orders() const {
        return fake.preferences.GetStringList("IAP_ORDER_ID");
    }

    FakeServices fake{true};
    RemoteConfigController remote{fake.services};
    plat::FakeStore store;
    plat::FakeReceiptSigner signer;
    // Must stay below signer: members are built in declaration order and this one needs its key.
    plat::ReceiptValidator validator{signer.PublicKeyBase64(), kPackage};
    plat::FakeSubscriptionService subscriptions;
    plat::FakeAdMediation ads;
    RecordingPanels panels;
    std::unique_ptr<IAPController> iap;
    eng::Connection panelsConnection;
};

}  // namespace glim::test
