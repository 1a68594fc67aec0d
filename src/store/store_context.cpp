/*
 * Answers the questions the store code shares: which scene, mode, topic and item are current, and
 * which price text to show. It holds no state and reads the global controllers on each call, so a
 * controller that does not exist yet yields false, an empty string or the fallback price.
 */
#include "store/store_context.h"

#include <fmt/format.h>

#include "platform/device.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"
#include "state/scene_names.h"
#include "store/iap_controller.h"

namespace glim::store {

bool InMatchScene(const Services& services) {
    return ActiveSceneName(services) == kSceneGamePlay;
}

bool InEventMode() {
    auto* loader = LoadDataController::instance;
    return loader != nullptr && loader->isEventMode;
}

std::string CurrentTopic() {
    auto* game = GameManager::instance;
    return game ? game->currentTopic : std::string();
}

std::string CurrentItemID() {
    auto* game = GameManager::instance;
    return game ? game->currentItemID : std::string();
}

bool UseStorePrices(const Services& services) {
    auto* remote = RemoteConfigController::instance;
    return remote && remote->useLocalizedPrice == 1 && services.device &&
           services.device->IsNetworkReachable();
}

// An empty price stands for both a missing controller and a product without a localized price.
std::string LocalizedOr(const std::string& productId, const std::string& fallback) {
    std::string price =
        IAPController::instance ? IAPController::instance->GetLocalizedPrice(productId) : "";
    return price.empty() ? fallback : price;
}

std::string DollarText(double price) {
    // Decimals are not padded: 4.99 gives "$4.99" and 4.5 gives "$4.5".
    return "$" + fmt::format("{}", price);
}

void AddTopicAndItem(std::vector<TrackingParameter>& params, bool withTopic, bool withItem) {
    if (withTopic) params.emplace_back(param::topic_value, CurrentTopic());
    if (withItem) params.emplace_back(param::item, CurrentItemID());
}

}  // namespace glim::store
