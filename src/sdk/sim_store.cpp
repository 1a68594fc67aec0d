/*
 * Plays the part of a platform store: it connects after a delay, sells catalogue products through
 * a confirm dialog and hands signed receipts to a listener. Initialize starts a countdown that
 * Update runs down, and Connect then queues the result and the purchases still pending. A purchase
 * goes from InitiatePurchase to the dialog, ConfirmBuy saves it as an order, and Deliver offers it
 * to the listener. Orders live in the vault, and ownership and subscription state are worked out
 * from them on request. Listener calls wait in the queue that Update flushes, so nothing arrives
 * unless Update is called.
 */
#include "sdk/sim_store.h"

#include <cmath>

#include "platform/json_reading.h"
#include "platform/log.h"

namespace sdk {

using plat::ReadField;

namespace {

constexpr int64_t kDay = 86400;

// These words are saved in the orders and compared as text by LiveOrder, Complete and
// RestoreTransactions, so changing one changes how orders already on disk are treated.
const char* TypeText(plat::ProductType t) {
    switch (t) {
        case plat::ProductType::Consumable:
            return "consumable";
        case plat::ProductType::NonConsumable:
            return "non_consumable";
        case plat::ProductType::Subscription:
            return "subscription";
    }
    return "consumable";
}

// Two decimals are used for every currency: 4.99 in USD gives "$4.99", while 500 in JPY gives "JPY
// 500.00".
std::string PriceText(const std::string& currency, double price) {
    const std::string amount = fmt::format("{:.2f}", price);
    if (currency == "USD") return "$" + amount;
    if (currency == "EUR") return "€" + amount;
    if (currency == "GBP") return "£" + amount;
    return currency + " " + amount;
}

// The candidates are passed in because an enum cannot be listed at run time. The match is exact,
// and an unknown name gives nullopt so the caller can choose its own fallback.
template <typename E>
std::optional<E> ReasonNamed(const std::string& name, std::initializer_list<E> all) {
    for (E e : all) {
        if (name == plat::ToString(e)) return e;
    }
    return std::nullopt;
}

}  // namespace

SimStoreConfig SimStoreConfig::FromJson(const nlohmann::json& s) {
    SimStoreConfig c;
    // A section that is missing or of another type gives a working store with the default
    // settings.
    if (!s.is_object()) return c;
    ReadField(s, "store_name", c.store_name);
    ReadField(s, "package_name", c.package_name);
    ReadField(s, "currency", c.currency);
    ReadField(s, "connect_delay", c.connect_delay);
    ReadField(s, "trial_days", c.trial_days);
    ReadField(s, "auto_renew", c.auto_renew);
    ReadField(s, "subscriptions_expired", c.subscriptions_expired);
    ReadField(s, "duplicate_delivery", c.duplicate_delivery);
    std::string platform;
    ReadField(s, "platform", platform);
    // The comparison is exact, and any other text, or none, leaves the default platform in place.
    if (platform == "iphone")
        c.platform = plat::StorePlatform::IPhone;
    else if (platform == "macos")
        c.platform = plat::StorePlatform::MacOS;
    else if (platform == "desktop")
        c.platform = plat::StorePlatform::Desktop;
    std::string reason;
    ReadField(s, "connect_error", reason);
    using IR = plat::InitializationFailureReason;
    if (!reason.empty()) {
        c.connect_error = ReasonNamed<IR>(
            reason, {IR::PurchasingUnavailable, IR::NoProductsAvailable, IR::AppNotKnown});
        // A misspelt reason still makes the connection fail, with a general reason, so a typing
        // error does not quietly turn the requested failure off.
        if (!c.connect_error) {
            plat::Log().warn("Store settings: unknown connect_error '{}'", reason);
            c.connect_error = IR::PurchasingUnavailable;
        }
    }
    reason.clear();
    ReadField(s, "purchase_error", reason);
    using PR = plat::PurchaseFailureReason;
    if (!reason.empty()) {
        c.purchase_error = ReasonNamed<PR>(
            reason, {PR::PurchasingUnavailable, PR::ExistingPurchasePending, PR::ProductUnavailable,
                     PR::SignatureInvalid, PR::UserCancelled, PR::PaymentDeclined,
                     PR::DuplicateTransaction, PR::Unknown});
        if (!c.purchase_error) {
            plat::Log().warn("Store settings: unknown purchase_error '{}'", reason);
            c.purchase_error = PR::Unknown;
        }
    }
    if (s.contains("products") && s["products"].is_object()) {
        // Being listed here is what puts a product on sale: Connect, InitiatePurchase and
        // MakeProduct look the id up in this map.
        for (const auto& [id, p] : s["products"].items()) {
            SimProductPrice price;
            ReadField(p, "price", price.price);
            ReadField(p, "title", price.title);
            ReadField(p, "description", price.description);
            ReadField(p, "period_days", price.period_days);
            c.products[id] = price;
        }
    }
    return c;
}

// The clock is kept by reference and must outlive the store.
SimStore::SimStore(SimStoreConfig config, std::filesystem::path dir, std::string package_id,
                   const plat::Clock& clock)
    : config_(std::move(config)),
      dir_(std::move(dir)),
      package_id_(std::move(package_id)),
      clock_(clock) {
    // A package name from the settings takes precedence over the game's own. It ends up inside
    // each signed payload, so a validator that checks the package sees this one.
    if (config_.package_name.empty()) config_.package_name = package_id_;
    // Opened here and not on connection, because PublicKeyBase64 is already needed before
    // Initialize. The result may be null; Connect tries once more, and the other methods check for
    // it or run only once connected.
    vault_ = SimStoreVault::Open(dir_);
}

// Only records the request; the outcome reaches the listener through Update. The listener is not
// owned and must stay valid while callbacks can still run. A second call while connecting or
// connected is ignored, so the catalogue cannot change under a live connection.
void SimStore::Initialize(plat::StoreListener* listener,
                          const std::vector<plat::ProductDefinition>& catalogue) {
    if (connecting_ || connected_) {
        plat::Log().warn("Store: already connecting or connected");
        return;
    }
    listener_ = listener;
    catalogue_ = catalogue;
    connecting_ = true;
    connect_timer_ = config_.connect_delay;
}

void SimStore::Update(double dt) {
    if (connecting_) {
        // With a delay of 0.5 and frames of 0.25, the timer reads 0.25 and then 0, so the second
        // call connects.
        connect_timer_ -= dt;
        if (connect_timer_ <= 0.0) {
            // Cleared whatever the outcome, so that after a failed connection Initialize can be
            // called again.
            connecting_ = false;
            Connect();
        }
    }
    // Flushed after the connection step, so a result that Connect has just queued need not wait
    // for another frame.
    queue_.Flush();
}

// Checks run from the configured failure to the folder to the catalogue, and the first that fails
// is the one reported. connected_ is set only past them all, so a connected store always has an
// open vault.
void SimStore::Connect() {
    auto fail = [this](plat::InitializationFailureReason reason, std::string message) {
        queue_.Post([this, reason, message] {
            if (listener_) listener_->OnInitializeFailed(reason, message);
        });
    };
    if (config_.connect_error)
        return fail(*config_.connect_error, "Connection refused by the store");
    if (!vault_) vault_ = SimStoreVault::Open(dir_);
    if (!vault_)
        return fail(plat::InitializationFailureReason::PurchasingUnavailable,
                    "The store's data folder is unavailable");
    bool any = false;
    // One catalogue product on sale is enough; the others are still listed but not available to
    // purchase. An empty catalogue fails here.
    for (const auto& def : catalogue_) any = any || config_.products.count(def.id) > 0;
    if (!any)
        return fail(plat::InitializationFailureReason::NoProductsAvailable,
                    "None of the registered products is on sale");
    connected_ = true;
    // Queued ahead of the pending deliveries, so that the listener learns of the connection before
    // it is handed purchases.
    queue_.Post([this] {
        if (listener_) listener_->OnInitialized();
    });
    // Purchases the game never confirmed come back, under their original order ids.
    for (const auto& order : vault_->Orders()) {
        // The id is captured, not a reference to the order, because the list may grow and move its
        // elements before the queue runs.
        if (order.state == "pending") queue_.Post([this, id = order.order_id] { Deliver(id); });
    }
}

// The pointer refers into catalogue_ and is good until Initialize replaces that list.
const plat::ProductDefinition* SimStore::Definition(const std::string& id) const {
    for (const auto& def : catalogue_) {
        if (def.id == id) return &def;
    }
    return nullptr;
}

// Finds the order that currently counts for a product, searching from the newest, since orders are
// appended. A consumed order is passed over, which lets a consumable be bought again; a renewed
// purchase of a lapsed subscription hides the older one. The pointer is into the vault's list, so
// do not hold it across an added order.
const SimOrder* SimStore::LiveOrder(const std::string& product_id) const {
    if (!vault_) return nullptr;
    const auto& orders = vault_->Orders();
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
        if (it->product_id != product_id) continue;
        if (it->state == "pending" || (it->state == "completed" && it->type != "consumable")) {
            return &*it;
        }
    }
    return nullptr;
}

// The signature covers the payload's exact bytes, which travel inside the receipt as a string.
// Parsing and writing the payload again could reorder or respace it and the signature would no
// longer match. Signing happens on each call, with the key the vault holds now.
std::string SimStore::ReceiptFor(const SimOrder& order) const {
    if (!vault_) return {};
    return nlohmann::json{{"Store", config_.store_name},
                          {"TransactionID", order.order_id},
                          {"Payload", order.payload},
                          {"Signature", vault_->SignBase64(order.payload)}}
        .dump();
}

// Price and ownership are independent: a product dropped from sale still carries the receipt of
// its live order, and one never bought has a price but no receipt.
plat::Product SimStore::MakeProduct(const plat::ProductDefinition& def) const {
    plat::Product p;
    p.definition = def;
    if (auto it = config_.products.find(def.id); it != config_.products.end()) {
        p.available_to_purchase = true;
        p.metadata.localized_price = it->second.price;
        p.metadata.localized_price_string = PriceText(config_.currency, it->second.price);
        p.metadata.iso_currency_code = config_.currency;
        p.metadata.localized_title = it->second.title.empty() ? def.id : it->second.title;
        p.metadata.localized_description = it->second.description;
    }
    if (const SimOrder* order = LiveOrder(def.id)) {
        p.has_receipt = true;
        p.transaction_id = order->order_id;
        p.receipt = ReceiptFor(*order);
    }
    return p;
}

std::optional<plat::Product> SimStore::FindProduct(const std::string& product_id) const {
    if (!connected_) return std::nullopt;
    const auto* def = Definition(product_id);
    if (!def) return std::nullopt;
    return MakeProduct(*def);
}

std::vector<plat::Product> SimStore::AllProducts() const {
    std::vector<plat::Product> out;
    if (!connected_) return out;
    for (const auto& def : catalogue_) out.push_back(MakeProduct(def));
    return out;
}

// The product is captured as it stands now, and the listener hears of the failure from the queue,
// not inside the caller's own call. An id outside the catalogue still gets a product, holding just
// the id, so the listener can tell which request failed.
void SimStore::Failed(const std::string& product_id, plat::PurchaseFailureReason reason) {
    plat::Product p;
    if (const auto* def = Definition(product_id))
        p = MakeProduct(*def);
    else
        p.definition.id = product_id;
    queue_.Post([this, p, reason] {
        if (listener_) listener_->OnPurchaseFailed(p, reason);
    });
}

// Success only opens the dialog; no order exists until ConfirmBuy. Every refusal is reported
// through Failed, and one dialog at a time is allowed.
void SimStore::InitiatePurchase(const std::string& product_id) {
    using PR = plat::PurchaseFailureReason;
    if (!connected_) return Failed(product_id, PR::PurchasingUnavailable);
    const auto* def = Definition(product_id);
    if (!def || !config_.products.count(product_id))
        return Failed(product_id, PR::ProductUnavailable);
    if (dialog_product_) return Failed(product_id, PR::ExistingPurchasePending);
    // A pending order blocks a new purchase until it is confirmed. A completed one means the
    // product is owned, except for a lapsed subscription: with auto_renew off and a 3-day trial,
    // it can be bought again from day 3.
    if (const SimOrder* live = LiveOrder(product_id)) {
        if (live->state == "pending") return Failed(product_id, PR::ExistingPurchasePending);
        const bool lapsed =
            def->type == plat::ProductType::Subscription &&
            GetSubscriptionInfo(product_id).value_or(plat::SubscriptionInfo{}).is_expired;
        if (!lapsed) return Failed(product_id, PR::DuplicateTransaction);
    }
    dialog_product_ = product_id;
}

std::optional<plat::Product> SimStore::DialogProduct() const {
    if (!dialog_product_) return std::nullopt;
    return FindProduct(*dialog_product_);
}

void SimStore::CancelBuy() {
    if (!dialog_product_) return;
    // Copied first, because the reset destroys the string it comes from.
    const std::string id = *dialog_product_;
    dialog_product_.reset();
    Failed(id, plat::PurchaseFailureReason::UserCancelled);
}

void SimStore::ConfirmBuy() {
    if (!dialog_product_ || !vault_) return;
    const std::string id = *dialog_product_;
    dialog_product_.reset();
    // Applied after the player has agreed, so a configured failure exercises the whole dialog
    // first.
    if (config_.purchase_error) return Failed(id, *config_.purchase_error);
    const auto* def = Definition(id);
    if (!def) return Failed(id, plat::PurchaseFailureReason::ProductUnavailable);

    SimOrder order;
    order.order_id = SimStoreVault::NewOrderId();
    order.product_id = id;
    order.type = TypeText(def->type);
    // Seconds become whole milliseconds by rounding, so 1700000000.5 is stored as 1700000000500.
    order.purchase_time_ms = static_cast<int64_t>(std::llround(clock_.UtcNow() * 1000.0));
    order.state = "pending";
    // Turned into text once and stored in that form, so every later receipt for this order signs
    // the same bytes. The token is a second random id, unrelated to the order id.
    order.payload = nlohmann::json{{"store", config_.store_name},
                                   {"orderId", order.order_id},
                                   {"packageName", config_.package_name},
                                   {"productId", id},
                                   {"purchaseTime", order.purchase_time_ms},
                                   {"purchaseState", 0},
                                   {"purchaseToken", SimStoreVault::NewOrderId()}}
                        .dump();
    // Kept before the game hears of it: a purchase paid for is never lost. An order the store
    // cannot keep is not taken.
    vault_->Orders().push_back(order);
    if (!vault_->SaveOrders()) {
        // The order just appended is still the last one; removing it keeps a later save from
        // bringing back a purchase reported as failed.
        vault_->Orders().pop_back();
        return Failed(id, plat::PurchaseFailureReason::PurchasingUnavailable);
    }
    plat::Log().info("Store: '{}' bought, order {}", id, order.order_id);
    queue_.Post([this, oid = order.order_id] { Deliver(oid); });
    // The second delivery carries the same order id and receipt, even if the first has completed
    // the order, so the game has to recognise the repeat.
    if (config_.duplicate_delivery) queue_.Post([this, oid = order.order_id] { Deliver(oid); });
}

// Looks the order up afresh when the queue runs. If the listener does not answer Complete, the
// order stays pending until ConfirmPendingPurchase, and otherwise comes back at the next
// connection.
void SimStore::Deliver(const std::string& order_id) {
    if (!listener_ || !vault_) return;
    const SimOrder* order = nullptr;
    for (const auto& o : vault_->Orders()) {
        if (o.order_id == order_id) order = &o;
    }
    if (!order) return;
    const auto* def = Definition(order->product_id);
    if (!def) return;  // not in this run's catalogue; stays pending for a later one
    plat::Product p = MakeProduct(*def);
    // The product carries this order's receipt, even for an already consumed replay.
    p.has_receipt = true;
    p.transaction_id = order->order_id;
    p.receipt = ReceiptFor(*order);
    // Only the id is used after this call, as the listener may start work that changes the order
    // list.
    if (listener_->ProcessPurchase(p) == plat::PurchaseProcessingResult::Complete) {
        Complete(order_id);
    }
}

void SimStore::Complete(const std::string& order_id) {
    for (auto& o : vault_->Orders()) {
        // Only a pending order moves on, so repeated and restored deliveries leave a finished
        // order as it is.
        if (o.order_id != order_id || o.state != "pending") continue;
        // A consumed order no longer counts in LiveOrder and frees the product for another
        // purchase; a completed one keeps it owned.
        o.state = o.type == "consumable" ? "consumed" : "completed";
        vault_->SaveOrders();
    }
}

// Takes the oldest pending order of the product. InitiatePurchase refuses a second purchase while
// one is pending, so there is normally just one.
void SimStore::ConfirmPendingPurchase(const std::string& product_id) {
    if (!vault_) return;
    for (const auto& o : vault_->Orders()) {
        if (o.product_id == product_id && o.state == "pending") {
            Complete(o.order_id);
            return;
        }
    }
    plat::Log().warn("Store: no pending purchase of '{}' to confirm", product_id);
}

// A positive period in the settings wins, then the id decides: "gold_monthly" gives 30 days, and
// an id with neither word gives a week. The result is always above zero, which GetSubscriptionInfo
// needs because it divides by it.
int SimStore::PeriodDays(const std::string& id) const {
    if (auto it = config_.products.find(id);
        it != config_.products.end() && it->second.period_days > 0) {
        return it->second.period_days;
    }
    if (id.find("yearly") != std::string::npos) return 365;
    if (id.find("monthly") != std::string::npos) return 30;
    return 7;
}

// Nothing about renewal is stored; the state is worked out from the purchase time and the clock. A
// pending order counts too, so a subscription reports its dates before the game has confirmed it.
std::optional<plat::SubscriptionInfo> SimStore::GetSubscriptionInfo(
    const std::string& product_id) const {
    const auto* def = Definition(product_id);
    if (!connected_ || !def || def->type != plat::ProductType::Subscription) return std::nullopt;
    const SimOrder* order = LiveOrder(product_id);
    if (!order) return std::nullopt;

    plat::SubscriptionInfo info;
    info.product_id = product_id;
    const int64_t now = clock_.UtcUnixTime();
    const int64_t bought = order->purchase_time_ms / 1000;
    const int64_t trial = int64_t{config_.trial_days} * kDay;
    const int64_t period = int64_t{PeriodDays(product_id)} * kDay;
    info.purchase_date = bought;
    // A trial replaces the first paid period and does not add to it, so without renewal a 3-day
    // trial ends the subscription on day 3.
    int64_t expiry = bought + (trial > 0 ? trial : period);
    if (config_.auto_renew && now >= expiry) {
        // Moves past now in whole periods. With a 3-day trial and a 7-day period, on day 12 the
        // gap is 9 days, so 9 / 7 + 1 = 2 periods take the expiry from day 3 to day 17. Exactly at
        // expiry one period is added, so the result is always later than now.
        expiry += ((now - expiry) / period + 1) * period;  // renewed up to the current period
    }
    info.is_free_trial = trial > 0 && now < bought + trial;
    info.is_expired = config_.subscriptions_expired || now >= expiry;
    // A forced lapse pulls a future date back to now, so that the date agrees with is_expired.
    if (config_.subscriptions_expired && expiry > now) expiry = now;
    info.expire_date = expiry;
    info.is_subscribed = !info.is_expired;
    info.is_auto_renewing = config_.auto_renew && !info.is_expired;
    return info;
}

void SimStore::RestoreTransactions(std::function<void(bool, const std::string&)> done) {
    const bool apple = config_.platform == plat::StorePlatform::IPhone ||
                       config_.platform == plat::StorePlatform::MacOS;
    // The platform is tested first, so a store that is neither Apple nor connected reports the
    // platform as the cause.
    if (!apple || !connected_) {
        const std::string why =
            !apple ? "Restore is only offered on Apple devices" : "The store is not connected";
        queue_.Post([done = std::move(done), why] {
            if (done) done(false, why);
        });
        return;
    }
    for (const auto& o : vault_->Orders()) {
        // Pending orders are left out here, since Connect has already queued them. Deliver hands
        // over the receipt without changing a completed order.
        if (o.state == "completed" && o.type != "consumable") {
            queue_.Post([this, id = o.order_id] { Deliver(id); });
        }
    }
    // Queued after the deliveries, so success is reported once they have been handed over, and
    // also when there was nothing to restore.
    queue_.Post([done = std::move(done)] {
        if (done) done(true, "");
    });
}

std::string SimStore::PublicKeyBase64() const {
    return vault_ ? vault_->PublicKeyBase64() : "";
}

}  // namespace sdk
