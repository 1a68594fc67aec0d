#include "state/scene_names.h"

#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace glim {

std::string ActiveSceneName(const Services& services) {
    if (services.scenes == nullptr) return {};
    return services.scenes->activeSceneName();
}

Connection ConnectSceneChanged(const Services& services,
                               std::function<void(const std::string&)> handler) {
    eng::SceneManager* scenes = services.scenes;
    if (scenes == nullptr) return {};
    const uint64_t id = scenes->activeSceneChanged.Add(
        [handler = std::move(handler)](const std::string&, const std::string& next) {
            handler(next);
        });
    return Connection([scenes, id] {
        // The scene manager goes with its engine; only a live one is touched.
        auto* engine = eng::Engine::Current();
        if (engine != nullptr && &engine->scenes() == scenes) {
            scenes->activeSceneChanged.Remove(id);
        }
    });
}

}  // namespace glim
