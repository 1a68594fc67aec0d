#pragma once
// Starts the subscription-management service: it observes the store's subscription purchases
// (the game's own purchase flow completes them), in production.
#include "state/services.h"

namespace glim {

class SubscriptionServiceController {
  public:
    static SubscriptionServiceController* instance;
    // The settings key of the service's project key.
    static constexpr const char* kProjectKeySetting = "store/subscription_project_key";

    explicit SubscriptionServiceController(const Services& services);
    ~SubscriptionServiceController();
    SubscriptionServiceController(const SubscriptionServiceController&) = delete;
    SubscriptionServiceController& operator=(const SubscriptionServiceController&) = delete;
};

}  // namespace glim
