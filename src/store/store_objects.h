#pragma once
// The store's long-lived controllers, owned in one place for the whole run. Made at wiring,
// before anything pays out: the purchase controller finishes a grant a killed run left
// half-stored as it is made.
#include <memory>

#include "state/services.h"

namespace glim {

class IAPController;
class SaleoffController;
class StarterPackController;
class SubscriptionServiceController;

class StoreObjects {
  public:
    explicit StoreObjects(const Services& services);
    ~StoreObjects();
    StoreObjects(const StoreObjects&) = delete;
    StoreObjects& operator=(const StoreObjects&) = delete;

    // Once per frame: the restore result's wait.
    void Update();

  private:
    std::unique_ptr<SubscriptionServiceController> subscriptions_;
    std::unique_ptr<IAPController> iap_;
    std::unique_ptr<SaleoffController> saleoff_;
    std::unique_ptr<StarterPackController> starterPack_;
};

}  // namespace glim
