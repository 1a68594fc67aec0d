#pragma once
// The game's one gateway to the store: registers the catalogue, starts purchases, checks each
// receipt and grants what was paid for exactly once, restores, keeps VIP ("FULL_VERSION") in
// step with the store's subscription records, and reports purchases. Lives for the whole run.
#include <memory>
#include <optional>
#include <string>

#include "engine/connection.h"
#include "engine/signal.h"
#include "platform/store.h"
#include "state/records/package_detail.h"
#include "state/services.h"
#include "store/purchase_journal.h"
#include "store/store_names.h"

namespace glim {

class PurchasePanelsView;

class IAPController : public plat::StoreListener {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static IAPController* instance;

    static constexpr const char* PACKAGE_SOFT_1 = "lumetra.soft.package.1";
    static constexpr const char* PACKAGE_SOFT_2 = "lumetra.soft.package.2";
    static constexpr const char* PACKAGE_SOFT_3 = "lumetra.soft.package.3";
    static constexpr const char* PACKAGE_SOFT_4 = "lumetra.soft.package.4";
    static constexpr const char* PACKAGE_SOFT_5 = "lumetra.soft.package.5";
    static constexpr const char* PACKAGE_SOFT_6 = "lumetra.soft.package.6";
    static constexpr const char* PACKAGE_HARD_1 = "lumetra.hard.package.1";
    static constexpr const char* PACKAGE_HARD_2 = "lumetra.hard.package.2";
    static constexpr const char* PACKAGE_HARD_3 = "lumetra.hard.package.3";
    static constexpr const char* PACKAGE_HARD_4 = "lumetra.hard.package.4";
    static constexpr const char* PACKAGE_HARD_5 = "lumetra.hard.package.5";
    static constexpr const char* PACKAGE_HARD_6 = "lumetra.hard.package.6";
    static constexpr const char* FULL_VERSION = store::kFullVersion;
    static constexpr const char* FULL_VERSION_3_SUBS = store::kFullVersion3Subs;
    static constexpr const char* FULL_VERSION_5_SUBS = store::kFullVersion5Subs;
    static constexpr const char* FULL_VERSION_WEEKLY = store::kFullVersionWeekly;
    static constexpr const char* FULL_VERSION_MONTHLY = store::kFullVersionMonthly;
    static constexpr const char* FULL_VERSION_YEARLY = store::kFullVersionYearly;
    static constexpr const char* STARTER_PACK = store::kStarterPack;
    static constexpr const char* SALE_OFF_DISCOUNT = store::kSaleOffDiscount;
    static constexpr const char* SALE_OFF_PACK = store::kSaleOffPack;

    // Raised after VIP is granted in the home or match scene.
    static eng::Signal<> OnBuyFullVersion;

    // Creation: takes `instance` if free (otherwise this copy stays inert) and finishes any
    // grant the last run decided but did not wholly store.
    explicit IAPController(const Services& services);
    ~IAPController() override;
    IAPController(const IAPController&) = delete;
    IAPController& operator=(const IAPController&) = delete;

    bool IsInstance() const { return instance == this; }

    // The last VIP grant came from a purchase made now, not from a check of existing records.
    bool isFirst = false;
    // A VIP or starter-pack purchase was processed in this run.
    bool haveProductRestorePurchaseSuccess = false;
    std::string GAID;

    // Heard by the screens that react to VIP being withdrawn (the home screen's VIP button,
    // the match's item list) and to the VIP check at connection (the home screen's insets).
    eng::Signal<> onFullVersionExpired;
    eng::Signal<> onVipChecked;
    // A starter pack was granted (the home screen hides its icon and plays the panel's reward).
    eng::Signal<> onStarterPackRewarded;
    // A currency pack was granted (the gem-pack offer closes itself).
    eng::Signal<> onPackageBought;
    // A weekly, monthly or yearly plan was granted (the VIP offer on screen reports it).
    eng::Signal<const std::string&> onPremiumBought;

    // Once, right after creation: the advertising identifier.
    void Start();
    // Connects to the store with the catalogue, unless already connected.
    void InitializePurchasing();
    bool IsInitialized() const;
    // isPackage: a currency pack bought from the shop (logs the shop's "shop_buy").
    void BuyPackage(const std::string& PackageID, const std::string& price, bool isPackage);
    void BuyFullVersion(const std::string& productID, const std::string& price);
    // Apple devices only: asks the store to deliver the player's purchases again.
    void RestorePurchases();
    // The store's price text; empty when not connected or the product is not in the catalogue.
    std::string GetLocalizedPrice(const std::string& ProductID) const;
    // The product's currency code when it has a receipt, else "null".
    static std::string GetCurrencyCode(const plat::Product& product);

    void CheckVipMember();
    void CheckSubs();
    void FullVersionPackageBuySuccess(bool isFirst);
    void FullVersionExpired();

    // The current screen's purchase panels while the returned connection lives.
    [[nodiscard]] eng::Connection SetPurchasePanels(PurchasePanelsView* panels);
    // Once per frame: the restore result's wait.
    void Update();

    // The store's callbacks.
    void OnInitialized() override;
    void OnInitializeFailed(plat::InitializationFailureReason reason,
                            const std::string& message) override;
    plat::PurchaseProcessingResult ProcessPurchase(const plat::Product& product) override;
    void OnPurchaseFailed(const plat::Product& product,
                          plat::PurchaseFailureReason reason) override;

    // The catalogue in registration order.
    static std::vector<plat::ProductDefinition> Catalogue();
    // The pack entry a pack product id stands for, found by the entry's id; none for other
    // products or an id the catalogue does not list.
    static std::optional<ShopData> PackOf(const PackageDetail& detail, const std::string& id,
                                          bool* isSoft = nullptr);

  private:
    // What a valid new order grants, as the values after it.
    std::optional<store::Grant> DecideGrant(const std::string& orderId,
                                            const std::string& productId) const;
    // What the player sees and what is reported once a new order is stored.
    void AfterGrant(const plat::Product& product);
    void PackageBuySuccess(const ShopData& pack, bool soft, const std::string& productId);
    void RewardStarterPack();
    void LogFullVersionBuySuccessEvent(const plat::Product& product);
    void BuyProductID(const std::string& productId);
    bool SubscriptionActive(const std::string& productId) const;
    bool SetIntValue(const std::string& key, int value);
    int Balance(const char* key) const;
    void ShowFailed();
    void CloseLoading();
    void ShowRestoreResult(const std::string& text);
    bool InHomeOrMatch() const;
    bool NetworkReachable() const;

    Services services_;
    std::optional<store::PurchaseJournal> journal_;
    PurchasePanelsView* panels_ = nullptr;
    uint64_t panelsToken_ = 0;
    bool connecting_ = false;
    // Run time at which the restore result shows; none while no restore waits.
    std::optional<double> restoreResultAt_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glim
