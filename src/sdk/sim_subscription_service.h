#pragma once
// The built-in subscription-management service: checks the project key, then on every
// synchronisation reads the store's subscription records into its log.
#include <string>

#include "platform/store.h"
#include "platform/subscription_service.h"

namespace sdk {

class SimSubscriptionService : public plat::SubscriptionService {
  public:
    // store: where the purchases are read from (may be null: nothing to read).
    explicit SimSubscriptionService(const plat::Store* store) : store_(store) {}

    bool Initialize(const std::string& project_key, plat::SubscriptionLaunchMode mode,
                    plat::SubscriptionEnvironment environment) override;
    bool IsInitialized() const override { return initialized_; }
    void SynchronizePurchases() override;

    int SyncCount() const { return syncs_; }
    // Subscription products found active at the last synchronisation.
    int ActiveAtLastSync() const { return active_; }

  private:
    const plat::Store* store_;
    bool initialized_ = false;
    int syncs_ = 0;
    int active_ = 0;
};

}  // namespace sdk
