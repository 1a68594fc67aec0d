#pragma once
// The subscription-management service: observes the store's subscription purchases.
#include <string>

namespace plat {

// Observer: the service only watches purchases; the game's own flow completes them.
enum class SubscriptionLaunchMode { AnalyticsOnly, FullPurchaseFlow };
enum class SubscriptionEnvironment { Production, Sandbox };

class SubscriptionService {
  public:
    virtual ~SubscriptionService() = default;

    // project_key: the game's 32-character alphanumeric key. Returns false (and logs one line)
    // when the key is malformed; the service then stays inactive.
    virtual bool Initialize(const std::string& project_key, SubscriptionLaunchMode mode,
                            SubscriptionEnvironment environment) = 0;
    virtual bool IsInitialized() const = 0;
    // Reads the store's current purchases into the service (after every granted purchase).
    virtual void SynchronizePurchases() = 0;
};

}  // namespace plat
