#pragma once
// The game's scenes by name, and the engine's active-scene notification as the state sees it.
#include <functional>
#include <string>

#include "engine/connection.h"
#include "state/services.h"

namespace glim {

inline constexpr const char* kSceneLoading = "Loading";
inline constexpr const char* kSceneMainMenu = "MainMenu";
inline constexpr const char* kSceneGamePlay = "GamePlay";

// Name of the active scene; empty when there is none (or no scene manager).
std::string ActiveSceneName(const Services& services);
// Calls `handler` with the new scene's name each time the active scene changes.
eng::Connection ConnectSceneChanged(const Services& services,
                                    std::function<void(const std::string&)> handler);

}  // namespace glim
