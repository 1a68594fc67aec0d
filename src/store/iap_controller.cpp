/*
 * Connects to the store, starts purchases, checks their receipts and turns each accepted order
 * into stored rewards. A purchase runs from BuyPackage through BuyProductID to the store, which
 * answers later through ProcessPurchase or OnPurchaseFailed. ProcessPurchase validates the
 * receipt, lets DecideGrant work out the values to store, has the journal commit them, and only
 * then lets AfterGrant show panels and send reports. VIP is checked again after each connection
 * made with the network up, and the stored flag is set or cleared to match. Only the object
 * holding the instance slot owns a journal and handles purchases.
 */
#include "store/iap_controller.h"

#include <algorithm>
#include <climits>

#include "platform/ad_mediation.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/receipt_validator.h"
#include "platform/subscription_service.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/remote_config_controller.h"
#include "state/scene_names.h"
#include "store/purchase_panels_view.h"
#include "store/saleoff_controller.h"
#include "store/shop_events.h"
#include "store/store_seam.h"

namespace glim {

IAPController* IAPController::instance = nullptr;
eng::Signal<> IAPController::OnBuyFullVersion;

namespace {

using plat::ProductType;

// The store name a receipt of the Android store carries.
constexpr const char* kAndroidStore = "GooglePlay";

// Covers the lifetime product as well as the subscriptions; callers that care about expiry must
// tell the two apart themselves.
bool IsVipProduct(const std::string& id) {
    if (id == store::kFullVersion) return true;
    return std::find(store::kSubscriptions.begin(), store::kSubscriptions.end(), id) !=
           store::kSubscriptions.end();
}

// The VIP plans whose purchase is reported with the VIP purchase events.
bool IsReportedPlan(const std::string& id) {
    return id == store::kFullVersionWeekly || id == store::kFullVersionMonthly ||
           id == store::kFullVersionYearly;
}

// The sum is made in a wider type and then limited, so 2147483000 + 1000 gives 2147483647 rather
// than a negative balance.
int AddClamped(int balance, int amount) {
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Without remote values this is an empty detail, so PackOf finds no currency pack and a pack
// purchase stays unconfirmed instead of being completed without a reward.
const PackageDetail& Packages() {
    static const PackageDetail none;
    auto* remote = RemoteConfigController::instance;
    return remote ? remote->packageDetail : none;
}

}  // namespace

IAPController::IAPController(const Services& services) : services_(services) {
    // A further object stays without a journal, and ProcessPurchase then answers Pending.
    if (instance != nullptr) return;
    instance = this;
    if (services_.preferences) {
        // The journal writes its integers through SetIntValue, so currency reaches the player
        // state when there is one.
        journal_.emplace(*services_.preferences, [this](const std::string& key, int value) {
            return SetIntValue(key, value);
        });
        // Recovery runs here, before this object can connect to the store, so it comes ahead of
        // any new order.
        journal_->Recover();
    }
}

IAPController::~IAPController() {
    if (instance == this) instance = nullptr;
}

void IAPController::Start() {
    if (!IsInstance() || !services_.preferences) return;
    GAID = services_.preferences->GetString(store::kGaidKey);
    // A stored identifier wins; the device is asked only while none is stored, and an empty answer
    // is not saved, so the next start asks again.
    if (!GAID.empty() || !services_.device) return;
    std::string id = services_.device->AdvertisingId();
    if (id.empty()) return;
    GAID = std::move(id);
    services_.preferences->SetString(store::kGaidKey, GAID);
}

std::vector<plat::ProductDefinition> IAPController::Catalogue() {
    std::vector<plat::ProductDefinition> out;
    for (const char* prefix : {store::kSoftPackagePrefix, store::kHardPackagePrefix}) {
        // Packs are registered by number, 1 to 6 for each currency. A remote entry with id 7 would
        // be found by PackOf but could not be bought, as the store was never told of it.
        for (int i = 1; i <= 6; ++i)
            out.push_back({prefix + std::to_string(i), ProductType::Consumable});
    }
    // Registered so that an existing lifetime purchase can be found and its receipt checked.
    out.push_back({store::kFullVersion, ProductType::NonConsumable});
    for (const char* sub : store::kSubscriptions) out.push_back({sub, ProductType::Subscription});
    out.push_back({store::kStarterPack, ProductType::NonConsumable});
    out.push_back({store::kSaleOffDiscount, ProductType::Consumable});
    out.push_back({store::kSaleOffPack, ProductType::NonConsumable});
    return out;
}

// Finds the remote pack entry behind a product id and tells through isSoft which currency it pays.
// When nothing matches, isSoft is left untouched; a null isSoft is allowed.
std::optional<ShopData> IAPController::PackOf(const PackageDetail& detail, const std::string& id,
                                              bool* isSoft) {
    auto find = [&](const std::string& prefix,
                    const std::vector<ShopData>& list) -> std::optional<ShopData> {
        if (!id.starts_with(prefix)) return std::nullopt;
        const std::string number = id.substr(prefix.size());
        for (const auto& entry : list) {
            // Compared as text, so the part after the prefix must be exactly the id: "3" matches
            // entry 3, while "03" or "3x" matches nothing.
            if (std::to_string(entry.id) == number) return entry;
        }
        return std::nullopt;
    };
    if (auto soft = find(store::kSoftPackagePrefix, detail.soft_data)) {
        if (isSoft) *isSoft = true;
        return soft;
    }
    if (auto hard = find(store::kHardPackagePrefix, detail.hard_data)) {
        if (isSoft) *isSoft = false;
        return hard;
    }
    return std::nullopt;
}

bool IAPController::IsInitialized() const {
    return services_.store != nullptr && services_.store->IsInitialized();
}

bool IAPController::NetworkReachable() const {
    // With no device service the network counts as reachable, so purchases are not blocked for
    // lack of an answer.
    return services_.device == nullptr || services_.device->IsNetworkReachable();
}

bool IAPController::InHomeOrMatch() const {
    const std::string scene = ActiveSceneName(services_);
    return scene == kSceneMainMenu || scene == kSceneGamePlay;
}

void IAPController::InitializePurchasing() {
    if (!IsInstance() || !services_.store) return;
    // A connection already made or under way is not started twice; connecting_ is cleared by
    // either outcome, so a failed attempt can be repeated.
    if (IsInitialized() || connecting_) return;
    // Set before the call, so that an answer delivered inside Initialize clears it and is not
    // overwritten afterwards.
    connecting_ = true;
    services_.store->Initialize(this, Catalogue());
}

void IAPController::OnInitialized() {
    connecting_ = false;
    // Offline, the VIP check is skipped and the stored flag stays as it is.
    if (NetworkReachable()) CheckVipMember();
}

void IAPController::OnInitializeFailed(plat::InitializationFailureReason reason,
                                       const std::string& message) {
    connecting_ = false;
    plat::Log().debug("OnInitializeFailed InitializationFailureReason:{} {}",
                      plat::ToString(reason), message);
}

// Looks for the lifetime purchase first and reads the subscriptions only when it is not proven.
// Listeners of onVipChecked are told after either path, but not when the store is not initialized.
void IAPController::CheckVipMember() {
    if (!IsInitialized()) return;
    const auto lifetime = services_.store->FindProduct(store::kFullVersion);
    // A receipt alone is not enough: it needs a transaction id and must pass the validator.
    // Without a validator the lifetime purchase does not count as owned.
    const bool owned = lifetime && lifetime->has_receipt && !lifetime->transaction_id.empty() &&
                       services_.receiptValidator &&
                       services_.receiptValidator->Validate(lifetime->receipt, store::kFullVersion);
    if (owned) {
        FullVersionPackageBuySuccess(false);
        // FullVersionPackageBuySuccess leaves the banner alone outside the main menu and the
        // match, so it is destroyed here for the other scenes.
        if (services_.ads) services_.ads->DestroyBanner();
    } else {
        CheckSubs();
    }
    onVipChecked.Emit();
}

bool IAPController::SubscriptionActive(const std::string& productId) const {
    if (!IsInitialized()) return false;
    const auto info = services_.store->GetSubscriptionInfo(productId);
    return info && info->is_subscribed && !info->is_expired;
}

// Reaches one of three results: a running subscription sets VIP, an unreadable record with none
// running changes nothing, and otherwise a stored VIP flag is withdrawn. One active plan is enough
// even when another could not be read.
void IAPController::CheckSubs() {
    if (!IsInitialized()) return;
    bool active = false;
    bool unreadable = false;
    for (const char* id : store::kSubscriptions) {
        const auto product = services_.store->FindProduct(id);
        if (!product) {
            unreadable = true;
            continue;
        }
        if (!product->has_receipt) continue;  // never bought: nothing to read
        const auto info = services_.store->GetSubscriptionInfo(id);
        if (!info) {
            unreadable = true;
            continue;
        }
        active = active || (info->is_subscribed && !info->is_expired);
    }
    if (active) {
        FullVersionPackageBuySuccess(false);
    } else if (unreadable) {
        // A record that could not be read is not a lapsed one.
        plat::Log().info("Purchase: a subscription record could not be read; VIP left as it is");
    } else if (services_.preferences && services_.preferences->GetBool(store::kFullVersionKey)) {
        // Reached only with the flag set, so a player who was never VIP gets no expiry signal.
        FullVersionExpired();
    }
}

// Stores the VIP flag in any scene; removing the banner and telling the listeners happen only in
// the main menu or a match. Pass true for a new purchase and false when an existing one is
// recognised again.
void IAPController::FullVersionPackageBuySuccess(bool first) {
    isFirst = first;
    if (services_.preferences) services_.preferences->SetBool(store::kFullVersionKey, true);
    if (!InHomeOrMatch()) return;
    if (services_.ads) {
        services_.ads->HideBanner();
        services_.ads->DestroyBanner();
    }
    OnBuyFullVersion.Emit();
}

void IAPController::FullVersionExpired() {
    // Cleared before the signal and the banner request, so whatever reads the flag in response
    // already sees the player without VIP.
    if (services_.preferences) services_.preferences->SetBool(store::kFullVersionKey, false);
    onFullVersionExpired.Emit();
    store::seam::LoadBanner();
}

void IAPController::BuyFullVersion(const std::string& productID, const std::string& price) {
    // The false keeps VIP plans out of the shop_buy event, which is meant for packages.
    BuyPackage(productID, price, false);
}

void IAPController::BuyPackage(const std::string& PackageID, const std::string& price,
                               bool isPackage) {
    if (!IsInstance()) return;
    // Checked before the event is logged, so an attempt made offline is not counted as a shop
    // purchase.
    if (!NetworkReachable()) {
        ShowFailed();
        return;
    }
    if (isPackage) LogBuyItemEvent(services_, ev::shop_buy, PackageID, price);
    BuyProductID(PackageID);
}

void IAPController::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        ShowFailed();
        plat::Log().debug("BuyProductID FAIL. Not initialized.");
        return;
    }
    const auto product = services_.store->FindProduct(productId);
    if (!product || !product->available_to_purchase) {
        plat::Log().debug(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        ShowFailed();
        return;
    }
    plat::Log().debug("Purchasing product asychronously: '{}'", productId);
    // Shown before the purchase starts, so an outcome that arrives within the call is not covered
    // by a late loading panel.
    if (panels_) panels_->ShowLoadingPanel();
    services_.store->InitiatePurchase(productId);
}

void IAPController::OnPurchaseFailed(const plat::Product& product,
                                     plat::PurchaseFailureReason reason) {
    ShowFailed();
    plat::Log().debug("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                      product.definition.id, plat::ToString(reason));
}

// Decides whether the store may close an order. Complete ends it, after a grant or a final
// rejection; Pending leaves it unconfirmed so that it can be delivered again. Anything that may
// still succeed later must therefore return Pending, or a paid order would be lost.
plat::PurchaseProcessingResult IAPController::ProcessPurchase(const plat::Product& product) {
    using Result = plat::PurchaseProcessingResult;
    if (!IsInstance() || !journal_) return Result::Pending;
    const std::string& id = product.definition.id;
    // Starts as NoKey so that a missing validator takes the same path as a check that cannot be
    // made yet: the order stays pending and is not rejected.
    plat::ReceiptError error = plat::ReceiptError::NoKey;
    const auto receipt = services_.receiptValidator
                             ? services_.receiptValidator->Validate(product.receipt, id, &error)
                             : std::nullopt;
    if (!receipt) {
        if (error == plat::ReceiptError::NoKey || error == plat::ReceiptError::PaymentPending) {
            // Nothing is known yet; the store delivers it again at the next connection.
            plat::Log().info("Purchase: '{}' cannot be checked yet ({}); left unconfirmed", id,
                             plat::ToString(error));
            CloseLoading();
            return Result::Pending;
        }
        plat::Log().warn("Purchase: receipt of '{}' rejected ({}); nothing granted", id,
                         plat::ToString(error));
        ShowFailed();
        return Result::Complete;
    }
    if (receipt->store != kAndroidStore) {
        plat::Log().warn("Purchase: receipt of '{}' is from '{}'; nothing granted", id,
                         receipt->store);
        ShowFailed();
        return Result::Complete;
    }
    // The journal is asked by order id, so a second delivery of the same order pays nothing, while
    // a new purchase of the same product has its own id and is granted.
    if (journal_->IsGranted(receipt->order_id)) {
        // Delivered again (restore, or a confirmation that did not reach the store): a VIP
        // order still running brings VIP back; nothing is paid out twice.
        if (IsVipProduct(id) && (id == store::kFullVersion || SubscriptionActive(id))) {
            FullVersionPackageBuySuccess(false);
            haveProductRestorePurchaseSuccess = true;
        } else if (id == store::kStarterPack) {
            haveProductRestorePurchaseSuccess = true;
        }
        CloseLoading();
        return Result::Complete;
    }
    // Only computes the values; nothing is stored until Commit. An empty result means the currency
    // pack is not in the remote values, which may arrive later.
    const auto grant = DecideGrant(receipt->order_id, id);
    if (!grant) {
        plat::Log().error("Purchase: '{}' is not in the pack catalogue; left unconfirmed", id);
        ShowFailed();
        return Result::Pending;
    }
    // If the values could not be committed the order stays open, and no success panel or report
    // has been produced yet.
    if (!journal_->Commit(*grant)) {
        ShowFailed();
        return Result::Pending;
    }
    AfterGrant(product);
    return Result::Complete;
}

// Reads the stored balance or, when none is stored, the starting balance, so a purchase adds to
// the starting amount instead of replacing it. With nothing stored and no remote values, a soft
// pack of 500 leads to 1500. It needs the preferences, which the journal check in ProcessPurchase
// guarantees.
int IAPController::Balance(const char* key) const {
    auto* remote = RemoteConfigController::instance;
    const bool soft = std::string_view(key) == store::kSoftCurrencyKey;
    const int initial = soft ? (remote ? remote->init_softCurrency : 1000)
                             : (remote ? remote->init_hardCurrency : 10);
    return services_.preferences->GetInt(key, initial);
}

// Writes one value for the journal and tells whether it was stored. Currency goes through the
// player state when that exists, and anything else straight to the preferences. After a currency
// setter the key must exist as well as match, since a missing key could read as a default equal to
// the value.
bool IAPController::SetIntValue(const std::string& key, int value) {
    auto* game = GameManager::instance;
    if (game && key == store::kSoftCurrencyKey) {
        game->softCurrencyChanged(value);
    } else if (game && key == store::kHardCurrencyKey) {
        game->hardCurrencyChanged(value);
    } else {
        return services_.preferences->SetInt(key, value);
    }
    // The setters store without telling; the stored value says whether it went through.
    return services_.preferences->HasKey(key) && services_.preferences->GetInt(key) == value;
}

// Builds the list of writes for an order without storing any of them. Balances are written as
// final totals, not as increments: with 1000 stored and a pack of 500 the write says 1500, so
// writing it again still leaves 1500.
std::optional<store::Grant> IAPController::DecideGrant(const std::string& orderId,
                                                       const std::string& id) const {
    using store::GrantWrite;
    store::Grant grant;
    grant.orderId = orderId;
    const PackageDetail& detail = Packages();
    const bool isPack =
        id.starts_with(store::kSoftPackagePrefix) || id.starts_with(store::kHardPackagePrefix);
    if (isPack) {
        bool soft = true;
        const auto pack = PackOf(detail, id, &soft);
        if (!pack) return std::nullopt;
        const char* key = soft ? store::kSoftCurrencyKey : store::kHardCurrencyKey;
        grant.writes.push_back(GrantWrite::Int(key, AddClamped(Balance(key), pack->value)));
    } else if (IsVipProduct(id)) {
        grant.writes.push_back(GrantWrite::Int(store::kFullVersionKey, 1));
    } else if (id == store::kStarterPack) {
        const StarterPack& pack = detail.starter_pack;
        grant.writes.push_back(
            GrantWrite::Int(store::kSoftCurrencyKey,
                            AddClamped(Balance(store::kSoftCurrencyKey), pack.soft_currency)));
        grant.writes.push_back(
            GrantWrite::Int(store::kHardCurrencyKey,
                            AddClamped(Balance(store::kHardCurrencyKey), pack.hard_currency)));
        // The pack's items become owned items of the match's register.
        std::vector<int> owned = services_.preferences->GetIntList(store::kItemBoughtKey);
        // Items already owned are skipped: owned 3 and 5 with rewards 5 and 8 gives 3, 5 and 8.
        for (const auto& reward : pack.item_reward) {
            if (std::find(owned.begin(), owned.end(), reward.item_id) == owned.end())
                owned.push_back(reward.item_id);
        }
        grant.writes.push_back(GrantWrite::List(store::kItemBoughtKey, std::move(owned)));
        // Part of the same grant as the rewards, so the pack is marked as bought together with its
        // contents.
        grant.writes.push_back(GrantWrite::Int(store::kStarterPackBoughtKey, 1));
    } else if (id == store::kSaleOffDiscount) {
        // Buying the discount restarts the watched-video count at 0 and records the local time of
        // purchase; without a clock that time is 0.
        const int64_t now = services_.clock ? services_.clock->LocalUnixTime() : 0;
        grant.writes.push_back(GrantWrite::Int(store::kNumberVideoWatchedDiscountKey, 0));
        grant.writes.push_back(
            GrantWrite::Int(store::kDateBoughtDiscountKey, static_cast<int>(now)));
    }
    return grant;
}

// Runs after the journal has committed, for the visible and reported side of a purchase. It must
// not add currency or items, because the committed grant already holds them. Orders delivered
// again do not come here, so a purchase is reported from its first grant only.
void IAPController::AfterGrant(const plat::Product& product) {
    const std::string& id = product.definition.id;
    bool soft = true;
    if (const auto pack = PackOf(Packages(), id, &soft)) {
        PackageBuySuccess(*pack, soft, id);
    } else if (IsVipProduct(id)) {
        FullVersionPackageBuySuccess(true);
        haveProductRestorePurchaseSuccess = true;
        if (IsReportedPlan(id)) LogFullVersionBuySuccessEvent(product);
    } else if (id == store::kStarterPack) {
        RewardStarterPack();
        haveProductRestorePurchaseSuccess = true;
    } else if (id == store::kSaleOffDiscount) {
        // The sale controller passes this on to its listeners, among them the home screen's sale
        // button.
        if (auto* saleoff = SaleoffController::instance) saleoff->DiscountUnlocked();
    }
    store::seam::PushInAppPurchase(id, fmt::format("{}", product.metadata.localized_price), "1",
                                   val::USD);
    if (services_.subscriptions) services_.subscriptions->SynchronizePurchases();
    // Comes last, so the loading panel stays up until the result has been handled.
    CloseLoading();
}

void IAPController::PackageBuySuccess(const ShopData& pack, bool soft,
                                      const std::string& productId) {
    // The value shown is the amount just granted; the balance itself was stored earlier by the
    // journal.
    if (panels_) panels_->ShowCongratulationPanel(pack.value, soft ? "SOFT" : "HARD");
    store::seam::LogSource(soft ? val::cash : val::gem, placement::shop_pack, pack.value);
    onPackageBought.Emit();
    LogBuyItemEvent(services_, ev::shop_buy_success, productId, fmt::format("{}", pack.price));
}

void IAPController::RewardStarterPack() {
    const StarterPack& pack = Packages().starter_pack;
    // Listeners are told once the items and currency are stored, so they can read the new state.
    onStarterPackRewarded.Emit();
    store::seam::LogSource(val::cash, placement::starterpack, pack.soft_currency);
    store::seam::LogSource(val::gem, placement::starterpack, pack.hard_currency);
}

void IAPController::LogFullVersionBuySuccessEvent(const plat::Product& product) {
    const std::string& id = product.definition.id;
    onPremiumBought.Emit(id);
    auto* remote = RemoteConfigController::instance;
    // The signal above does not depend on the remote values, but the estimate does, so without
    // them only the signal goes out.
    if (!remote) return;
    const double price = product.metadata.localized_price;
    const double commission = remote->store_comission_rate;
    std::string name;
    double value = 0.0;
    // The period is read from the id's text; an id containing none of the three words sends no
    // event.
    if (id.find("weekly") != std::string::npos) {
        name = ev::weekly_sub_ltv;
        value = price * remote->weekly_cycles * remote->weekly_trial_convert_rate * commission;
    } else if (id.find("monthly") != std::string::npos) {
        name = ev::monthly_sub_ltv;
        value = price * remote->monthly_cycles * remote->monthly_trial_convert_rate * commission;
    } else if (id.find("yearly") != std::string::npos) {
        name = ev::yearly_sub_ltv;
        value = price * remote->yearly_cycles * remote->yearly_trial_convert_rate * commission;
    } else {
        return;
    }
    store::seam::LogEvent(name, {TrackingParameter(param::value, value),
                                 TrackingParameter(param::currency, GetCurrencyCode(product))});
}

// Gives an empty text while the store is not initialized or the product is unknown, so callers
// must be ready to show no price.
std::string IAPController::GetLocalizedPrice(const std::string& ProductID) const {
    if (!IsInitialized()) return {};
    const auto product = services_.store->FindProduct(ProductID);
    return product ? product->metadata.localized_price_string : std::string();
}

std::string IAPController::GetCurrencyCode(const plat::Product& product) {
    // Without a receipt the event carries the literal text "null" as its currency.
    return product.has_receipt ? product.metadata.iso_currency_code : "null";
}

void IAPController::RestorePurchases() {
    if (!IsInstance() || !IsInitialized()) return;
    const auto platform = services_.store->Platform();
    // Restoring is offered on Apple's stores only; elsewhere the call does nothing and shows no
    // panel.
    if (platform != plat::StorePlatform::IPhone && platform != plat::StorePlatform::MacOS) return;
    if (panels_) panels_->ShowLoadingPanel();
    // The store may answer after this controller is gone. The weak pointer expires with it, and
    // the callback must test it before touching any member.
    std::weak_ptr<char> alive = alive_;
    services_.store->RestoreTransactions([this, alive](bool ok, const std::string& error) {
        if (alive.expired()) return;
        if (!ok) {
            plat::Log().info("Purchase: restore failed: {}", error);
            ShowRestoreResult(store::kRestoreFailed);
            return;
        }
        const double now = services_.clock ? services_.clock->RunTime() : 0.0;
        // The result waits two seconds, giving restored orders time to pass through
        // ProcessPurchase, which sets the success flag. An answer at run time 30.0 is shown by the
        // first Update at 32.0 or later.
        restoreResultAt_ = now + 2.0;
    });
}

void IAPController::Update() {
    if (!restoreResultAt_) return;
    // Without a clock the due time itself is used, so the result appears on the next Update
    // instead of waiting forever.
    const double now = services_.clock ? services_.clock->RunTime() : *restoreResultAt_;
    if (now < *restoreResultAt_) return;
    // Cleared before showing, so the result appears once per restore.
    restoreResultAt_.reset();
    ShowRestoreResult(haveProductRestorePurchaseSuccess ? store::kRestoreSuccessful
                                                        : store::kRestoreFailed);
}

// Sets the view that shows purchase results and returns a connection that detaches it. Each call
// takes a new token, and a connection clears the view only while its token is the latest. If view
// A holds 1 and view B then takes 2, releasing A's connection leaves B in place.
eng::Connection IAPController::SetPurchasePanels(PurchasePanelsView* panels) {
    panels_ = panels;
    const uint64_t token = ++panelsToken_;
    std::weak_ptr<char> alive = alive_;
    return eng::Connection([this, alive, token] {
        // The alive test comes first, as a connection may outlast the controller and panelsToken_
        // would then be gone.
        if (!alive.expired() && panelsToken_ == token) panels_ = nullptr;
    });
}

void IAPController::ShowFailed() {
    // A purchase can end while no view is attached, so each panel call tests for one; the outcome
    // is then simply not shown.
    if (panels_) panels_->ShowFailedPanel();
}

void IAPController::CloseLoading() {
    if (panels_) panels_->CloseLoadingPanel();
}

void IAPController::ShowRestoreResult(const std::string& text) {
    if (panels_) panels_->ShowRestoreResult(text);
}

}  // namespace glim
