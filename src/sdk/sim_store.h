#pragma once
// The built-in store: prices from the "store" settings, a confirm dialog for every purchase,
// receipts signed by the store's own key, orders and subscription records kept in the store's
// folder, and connection or purchase failures that the settings can produce.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/store.h"
#include "sdk/main_thread_queue.h"
#include "sdk/sim_store_vault.h"

namespace sdk {

struct SimProductPrice {
    double price = 0.0;
    std::string title;
    std::string description;
    int period_days = 0;  // subscriptions; 0 = from the product id (weekly, monthly, yearly)
};

struct SimStoreConfig {
    std::string store_name = "GooglePlay";
    plat::StorePlatform platform = plat::StorePlatform::Android;
    std::string package_name;  // empty: the game's own package id
    std::string currency = "USD";
    double connect_delay = 0.5;
    std::optional<plat::InitializationFailureReason> connect_error;
    std::optional<plat::PurchaseFailureReason> purchase_error;
    int trial_days = 3;
    bool auto_renew = true;
    bool subscriptions_expired = false;  // every subscription reads as lapsed
    bool duplicate_delivery = false;     // every purchase is delivered twice (same order)
    std::map<std::string, SimProductPrice> products;

    // Reads the "sim" object of the "store" settings section.
    static SimStoreConfig FromJson(const nlohmann::json& sim_section);
};

class SimStore : public plat::Store {
  public:
    // dir: the store's own folder (<data dir>/simstore); package_id: the game's package.
    SimStore(SimStoreConfig config, std::filesystem::path dir, std::string package_id,
             const plat::Clock& clock);

    void Initialize(plat::StoreListener* listener,
                    const std::vector<plat::ProductDefinition>& catalogue) override;
    bool IsInitialized() const override { return connected_; }
    std::optional<plat::Product> FindProduct(const std::string& product_id) const override;
    std::vector<plat::Product> AllProducts() const override;
    void InitiatePurchase(const std::string& product_id) override;
    void ConfirmPendingPurchase(const std::string& product_id) override;
    std::optional<plat::SubscriptionInfo> GetSubscriptionInfo(
        const std::string& product_id) const override;
    plat::StorePlatform Platform() const override { return config_.platform; }
    void RestoreTransactions(std::function<void(bool, const std::string&)> done) override;

    // Once per frame with the frame's duration: the connection, then callbacks.
    void Update(double dt);

    // The confirm dialog: the product waiting for the player's answer.
    std::optional<plat::Product> DialogProduct() const;
    void ConfirmBuy();
    void CancelBuy();

    // The store's public key (base64), for configuring a validator during development. Empty
    // when the store's folder could not be opened.
    std::string PublicKeyBase64() const;
    // The receipt the store would hand out for an order (also used by restore).
    std::string ReceiptFor(const SimOrder& order) const;

  private:
    const plat::ProductDefinition* Definition(const std::string& id) const;
    const SimOrder* LiveOrder(const std::string& product_id) const;
    plat::Product MakeProduct(const plat::ProductDefinition& def) const;
    void Connect();
    void Deliver(const std::string& order_id);
    void Complete(const std::string& order_id);
    void Failed(const std::string& product_id, plat::PurchaseFailureReason reason);
    int PeriodDays(const std::string& product_id) const;

    SimStoreConfig config_;
    std::filesystem::path dir_;
    std::string package_id_;
    const plat::Clock& clock_;
    std::unique_ptr<SimStoreVault> vault_;
    MainThreadQueue queue_;
    plat::StoreListener* listener_ = nullptr;
    std::vector<plat::ProductDefinition> catalogue_;
    bool connecting_ = false;
    bool connected_ = false;
    double connect_timer_ = 0.0;
    std::optional<std::string> dialog_product_;
};

}  // namespace sdk
