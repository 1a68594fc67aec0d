/*
 * Forwards each frame to the world clock, then to the remote configuration.
 */
#include "state/state_updater.h"

#include "state/remote_config_controller.h"
#include "state/world_time.h"

namespace glim {

void StateUpdater::Update(float dt) {
    // Both instances are read anew every frame, so a controller that is null is skipped.
    if (auto* worldTime = WorldTime::instance) worldTime->Update(dt);
    if (auto* remote = RemoteConfigController::instance) remote->Update();
}

}  // namespace glim
