/*
 * Keeps the arguments of the latest Initialize and a running count of synchronisations in public
 * fields for a test to read.
 */
#pragma once
// A subscription-management service that records its start and every synchronisation.
#include <string>

#include "platform/subscription_service.h"

namespace plat {

class FakeSubscriptionService : public plat::SubscriptionService {
  public:
    std::string project_key;
    SubscriptionLaunchMode mode = SubscriptionLaunchMode::FullPurchaseFlow;
    SubscriptionEnvironment environment = SubscriptionEnvironment::Sandbox;
    bool initialized = false;
    // Counts calls made before Initialize too, as SynchronizePurchases does not check the flag.
    int syncs = 0;

    bool Initialize(const std::string& key, SubscriptionLaunchMode m,
                    SubscriptionEnvironment e) override {
        project_key = key;
        mode = m;
        environment = e;
        initialized = true;
        // Starting always succeeds, whatever the key.
        return true;
    }
    bool IsInitialized() const override { return initialized; }
    void SynchronizePurchases() override { ++syncs; }
};

}  // namespace plat
