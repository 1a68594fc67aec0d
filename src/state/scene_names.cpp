#include "state/scene_names.h"

namespace glim {

std::string ActiveSceneName(const Services& services) {
    (void)services;
    return {};
}

Connection ConnectSceneChanged(const Services& services,
                               std::function<void(const std::string&)> handler) {
    (void)services;
    (void)handler;
    return {};
}

}  // namespace glim
