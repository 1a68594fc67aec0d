#include "store/store_context.h"

#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/scene_names.h"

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

void AddTopicAndItem(std::vector<TrackingParameter>& params, bool withTopic, bool withItem) {
    if (withTopic) params.emplace_back(param::topic_value, CurrentTopic());
    if (withItem) params.emplace_back(param::item, CurrentItemID());
}

}  // namespace glim::store
