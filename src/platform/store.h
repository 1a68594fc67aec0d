#pragma once
// The store purchasing service: a product catalogue, purchases with signed receipts,
// subscription records and restore. Callbacks are delivered on the main thread, never from
// inside the call that caused them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class ProductType { Consumable, NonConsumable, Subscription };

// One catalogue entry as the game registers it.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// What the store says about a product in the player's locale.
struct ProductMetadata {
    std::string localized_price_string;  // "$4.99"
    double localized_price = 0.0;        // 4.99
    std::string iso_currency_code;       // "USD"
    std::string localized_title;
    std::string localized_description;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool available_to_purchase = false;
    // Set while the store holds an unconsumed purchase of the product (non-consumables and
    // live subscriptions keep theirs; a consumable's goes once it is confirmed).
    bool has_receipt = false;
    std::string receipt;         // the signed receipt document (JSON text)
    std::string transaction_id;  // the order id of that receipt
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// The game's answer to a purchase: granted and done, or keep it pending until confirmed.
enum class PurchaseProcessingResult { Complete, Pending };

// Which device family the store runs on; restore only means something on Apple devices.
enum class StorePlatform { Android, IPhone, MacOS, Desktop };

// A subscription record read from the product's store data.
struct SubscriptionInfo {
    std::string product_id;
    bool is_subscribed = false;
    bool is_expired = false;
    bool is_free_trial = false;
    bool is_auto_renewing = false;
    int64_t purchase_date = 0;  // Unix seconds, store clock
    int64_t expire_date = 0;    // Unix seconds, store clock
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    const std::string& message) = 0;
    // A completed purchase with its receipt (product.receipt). Return Pending to finish it
    // later with ConfirmPendingPurchase; a pending purchase is delivered again on the next
    // connection.
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class Store {
  public:
    virtual ~Store() = default;

    // Registers the catalogue and connects; the listener hears OnInitialized or
    // OnInitializeFailed. The listener must outlive the store.
    virtual void Initialize(StoreListener* listener,
                            const std::vector<ProductDefinition>& catalogue) = 0;
    virtual bool IsInitialized() const = 0;

    // The registered products with the store's data; nullopt for an unknown id.
    virtual std::optional<Product> FindProduct(const std::string& product_id) const = 0;
    virtual std::vector<Product> AllProducts() const = 0;

    // Starts a purchase; ends in ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& product_id) = 0;
    // Finishes a purchase the game answered with Pending.
    virtual void ConfirmPendingPurchase(const std::string& product_id) = 0;

    // The subscription record of a subscription product that has a receipt; nullopt when
    // it cannot be read (no receipt, not a subscription, unknown product).
    virtual std::optional<SubscriptionInfo> GetSubscriptionInfo(
        const std::string& product_id) const = 0;

    virtual StorePlatform Platform() const = 0;
    // Re-delivers the player's non-consumable and subscription purchases through
    // ProcessPurchase, then reports success or failure. Only Apple stores restore.
    virtual void RestoreTransactions(
        std::function<void(bool ok, const std::string& error)> done) = 0;
};

}  // namespace plat
