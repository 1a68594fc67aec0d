#pragma once
// The controllers that live for the whole run, owned in one place: the remote configuration
// and the server clock come with the loading scene; the player state and the content loader
// with the first main menu. Later creations find them in place and keep them.
#include <memory>
#include <vector>

#include "state/picture.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class DownloadItemController;
class EventModeController;
class GameManager;
class LoadDataController;
class RemoteConfigController;
class WorldTime;

class LongLivedObjects {
  public:
    explicit LongLivedObjects(const Services& services);
    ~LongLivedObjects();
    LongLivedObjects(const LongLivedObjects&) = delete;
    LongLivedObjects& operator=(const LongLivedObjects&) = delete;

    // The loading scene's objects: the remote configuration at its built-in values and the
    // server clock with its first fetch started. Once per run; later calls do nothing.
    void CreateBootObjects();
    // The first main menu's objects: the player state with the avatars the screen supplies
    // (then its Start), and the content loader. Once per run; later calls do nothing.
    void CreateMenuObjects(std::vector<Picture> sampleAvatars);

    // The event objects: the topic downloads and the event controller, whose timed checks and
    // reminders run on `host` (a node that outlives every scene). Once per run.
    void CreateEventObjects(eng::Node* host);

    const Services& services() const { return services_; }

  private:
    Services services_;
    std::unique_ptr<RemoteConfigController> remoteConfig_;
    std::unique_ptr<WorldTime> worldTime_;
    std::unique_ptr<GameManager> gameManager_;
    std::unique_ptr<LoadDataController> loadData_;
    std::unique_ptr<DownloadItemController> downloads_;
    std::unique_ptr<EventModeController> events_;
};

}  // namespace glim
