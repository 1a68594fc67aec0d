#pragma once
// The one place that picks the platform services and the scenes for a run. To plug in a real
// service, construct it in MakeServices; to add the game's scenes, register them in
// RegisterScenes (the demo stays reachable as scene "Demo").
#include <memory>
#include <string>

#include "app/app_options.h"
#include "engine/sprite_cache.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "platform/settings.h"

namespace eng {
class Audio;
class Engine;
}

namespace app {

struct Services {
    plat::Settings settings;
    std::unique_ptr<plat::Files> files;
    std::unique_ptr<plat::Preferences> preferences;
    std::unique_ptr<plat::Clock> clock;
    plat::VirtualClock* virtualClock = nullptr;  // set in headless runs: the runner moves it
    std::unique_ptr<eng::SpriteCache> sprites;   // pictures of the content directory
    std::shared_ptr<eng::Audio> audio;           // music and effects (silent when headless)
    std::string contentDir;
};

// Real services for a window run; the same with a virtual clock for a headless one.
Services MakeServices(const AppOptions& options);
// Registers every scene and loads the first.
void RegisterScenes(eng::Engine& engine, Services& services);
// Once per frame before the engine's update: platform services deliver their answers here.
void PollServices(Services& services);

}  // namespace app
