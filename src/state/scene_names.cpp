#include "state/scene_names.h"

#include "engine/scene_manager.h"

namespace glim {

std::string ActiveSceneName(const Services& services) {
    if (services.scenes == nullptr) return {};
    return services.scenes->activeSceneName();
}

eng::Connection ConnectSceneChanged(const Services& services,
                                    std::function<void(const std::string&)> handler) {
    if (services.scenes == nullptr) return {};
    // The connection outlives the scene manager safely: it only unregisters from a live one.
    return services.scenes->activeSceneChanged.Connect(
        [handler = std::move(handler)](const std::string&, const std::string& next) {
            handler(next);
        });
}

}  // namespace glim
