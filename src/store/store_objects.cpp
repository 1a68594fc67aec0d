/*
 * Creates the store's controllers, then starts the purchase controller and passes it the frame
 * updates.
 */
#include "store/store_objects.h"

#include "store/iap_controller.h"
#include "store/item_element_sale_off.h"
#include "store/saleoff_controller.h"
#include "store/starter_pack_controller.h"
#include "store/subscription_service_controller.h"

namespace glim {

StoreObjects::StoreObjects(const Services& services)
    : subscriptions_(std::make_unique<SubscriptionServiceController>(services)),
      iap_(std::make_unique<IAPController>(services)),
      saleoff_(std::make_unique<SaleoffController>(services)),
      starterPack_(std::make_unique<StarterPackController>(services)) {
    ItemElementSaleOff::RegisterLayoutComponent();
    iap_->Start();
}

// Defaulted here, not in the header, because unique_ptr needs the complete controller types to
// delete them.
StoreObjects::~StoreObjects() = default;

void StoreObjects::Update() {
    iap_->Update();
}

}  // namespace glim
