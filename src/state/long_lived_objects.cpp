#include "state/long_lived_objects.h"

#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"
#include "state/world_time.h"

namespace glim {

LongLivedObjects::LongLivedObjects(const Services& services) : services_(services) {}

// The player state goes first: its counters may still be listened to by screens of the loader.
LongLivedObjects::~LongLivedObjects() {
    gameManager_.reset();
    loadData_.reset();
    worldTime_.reset();
    remoteConfig_.reset();
}

void LongLivedObjects::CreateBootObjects() {
    if (!remoteConfig_) remoteConfig_ = std::make_unique<RemoteConfigController>(services_);
    if (!worldTime_) {
        worldTime_ = std::make_unique<WorldTime>(services_);
        worldTime_->Start();
    }
}

void LongLivedObjects::CreateMenuObjects(std::vector<Picture> sampleAvatars) {
    if (!gameManager_) {
        gameManager_ = std::make_unique<GameManager>(services_);
        gameManager_->sampleAvatars = std::move(sampleAvatars);
        gameManager_->Start();
    }
    if (!loadData_) loadData_ = std::make_unique<LoadDataController>(services_);
}

}  // namespace glim
