/*
 * Accepts a project key by its shape alone, then tallies the store's receipts and active
 * subscriptions each time it is asked to synchronise. The store is only read; what remains
 * afterwards is two counters and a log line.
 */
#include "sdk/sim_subscription_service.h"

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace sdk {

bool SimSubscriptionService::Initialize(const std::string& key, plat::SubscriptionLaunchMode mode,
                                        plat::SubscriptionEnvironment environment) {
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // may hold.
    const bool well_formed = key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
                                 return std::isalnum(static_cast<unsigned char>(c)) != 0;
                             });
    if (!well_formed) {
        // The key itself stays out of the log.
        plat::Log().warn(
            "Subscription service: project key is not 32 letters and digits; not started");
        // initialized_ is left as it was, so a bad key after an accepted one does not stop the
        // service.
        return false;
    }
    initialized_ = true;
    plat::Log().info(
        "Subscription service: started ({} mode, {})",
        mode == plat::SubscriptionLaunchMode::AnalyticsOnly ? "observer" : "purchase flow",
        environment == plat::SubscriptionEnvironment::Production ? "production" : "sandbox");
    return true;
}

void SimSubscriptionService::SynchronizePurchases() {
    if (!initialized_) {
        plat::Log().warn("Subscription service: synchronise purchases before start; ignored");
        return;
    }
    ++syncs_;
    int receipts = 0;
    // Counted afresh each time: with no started store it drops to 0, while syncs_ still rises.
    active_ = 0;
    if (store_ && store_->IsInitialized()) {
        for (const auto& p : store_->AllProducts()) {
            if (!p.has_receipt) continue;
            ++receipts;
            if (auto info = store_->GetSubscriptionInfo(p.definition.id);
                info && info->is_subscribed) {
                ++active_;
            }
        }
    }
    plat::Log().info(
        "Subscription service: synchronise purchases ({} receipts, {} active subscriptions)",
        receipts, active_);
}

}  // namespace sdk
