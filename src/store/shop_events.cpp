/*
 * Builds the parameters of the shop's analytics events and sends the purchase ones.
 * LogBuyItemEvent takes the opening source from the live ShopController, writes the four fixed
 * parameters first, then lets AddShopContext append the optional ones before the event goes out.
 */
#include "store/shop_events.h"

#include "services/tracking_names.h"
#include "store/shop_controller.h"
#include "store/store_context.h"
#include "store/store_seam.h"

namespace glim {

void AddShopContext(const Services& services, std::optional<PlacementOpenShop> source,
                    std::vector<TrackingParameter>& params) {
    const bool topic =
        store::InMatchScene(services) || source == PlacementOpenShop::NotEnoughGemJoinEvent;
    store::AddTopicAndItem(params, topic, source == PlacementOpenShop::BuyItemGem);
}

void LogBuyItemEvent(const Services& services, const std::string& eventName,
                     const std::string& package, const std::string& price) {
    // Stays empty when no shop exists. An empty optional equals neither source, so the item is
    // then left out and the topic depends on the scene alone.
    std::optional<PlacementOpenShop> source;
    if (auto* shop = ShopController::instance) source = shop->actionSource;
    const std::string action =
        source ? ShopActionName(*source, store::InEventMode()) : std::string("null");
    std::vector<TrackingParameter> params{{param::action, action},
                                          {param::package, package},
                                          {param::value, price},
                                          {param::currency, val::USD}};
    AddShopContext(services, source, params);
    store::seam::LogEvent(eventName, params);
}

}  // namespace glim
