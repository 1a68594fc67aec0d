/*
 * Initializes the subscription service from the first controller built; while that one lives,
 * further ones do nothing.
 */
#include "store/subscription_service_controller.h"

#include "platform/settings.h"
#include "platform/subscription_service.h"

namespace glim {

SubscriptionServiceController* SubscriptionServiceController::instance = nullptr;

SubscriptionServiceController::SubscriptionServiceController(const Services& services) {
    if (instance != nullptr) return;
    instance = this;
    if (!services.subscriptions || !services.settings) return;
    services.subscriptions->Initialize(services.settings->GetString(kProjectKeySetting),
                                       plat::SubscriptionLaunchMode::AnalyticsOnly,
                                       plat::SubscriptionEnvironment::Production);
}

SubscriptionServiceController::~SubscriptionServiceController() {
    // A later duplicate never held the slot, so its end must not clear it.
    if (instance == this) instance = nullptr;
}

}  // namespace glim
