/*
 * Creates the run's controllers in stages, from one set of services, and owns them until it is
 * destroyed itself. Each is made only while its pointer is empty, so a repeated call keeps the
 * existing objects and their state.
 */
#include "state/long_lived_objects.h"

#include "events/event_mode_controller.h"
#include "state/download_item_controller.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"
#include "state/world_time.h"

namespace glim {

LongLivedObjects::LongLivedObjects(const Services& services) : services_(services) {}

// The player state goes first: its counters may still be listened to by screens of the loader.
LongLivedObjects::~LongLivedObjects() {
    // The explicit resets fix the order: by member order alone the content loader would go before
    // the game manager. The remote configuration, created first, goes last.
    events_.reset();
    downloads_.reset();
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
        // Set before Start so they are in place when it runs. On a later call the new avatars are
        // dropped.
        gameManager_->sampleAvatars = std::move(sampleAvatars);
        gameManager_->Start();
    }
    if (!loadData_) loadData_ = std::make_unique<LoadDataController>(services_);
}

void LongLivedObjects::CreateEventObjects(eng::Node* host) {
    if (!downloads_) downloads_ = std::make_unique<DownloadItemController>(services_);
    if (!events_) events_ = std::make_unique<EventModeController>(services_, host);
}

}  // namespace glim
