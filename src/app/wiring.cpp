#include "app/wiring.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "app/demo_scene.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/sqlite_preferences.h"
#include "platform/desktop/system_clock.h"
#include "platform/log.h"

namespace app {

Services MakeServices(const AppOptions& options) {
    Services s;
    s.settings = plat::Settings::Load(plat::Settings::BuiltinPath(), options.settings_file);
    plat::FileLocations where;
    where.data_dir = options.data_dir;
    // --content-dir names the whole content tree: built-in data in builtin/, layouts in screens/.
    s.contentDir = options.content_dir.empty() ? std::string(GLIMMORA_CONTENT_DIR) : options.content_dir;
    if (!options.content_dir.empty()) where.content_dir = options.content_dir + "/builtin";
    auto files = std::make_unique<plat::DesktopFiles>(where);
    s.preferences = std::make_unique<plat::SqlitePreferences>(files->DataDir() / "prefs.db");
    s.files = std::move(files);
    if (options.headless) {
        auto clock = options.start_time ? std::make_unique<plat::VirtualClock>(static_cast<double>(*options.start_time))
                                        : std::make_unique<plat::VirtualClock>();
        s.virtualClock = clock.get();
        s.clock = std::move(clock);
    } else {
        s.clock = std::make_unique<plat::SystemClock>();
    }
    const uint64_t seed = options.seed ? *options.seed
                                       : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    eng::Random::SetDefaultSeed(seed);
    s.sprites = std::make_unique<eng::SpriteCache>(s.contentDir);
    // Headless runs are silent whatever the environment says.
    if (options.headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    s.audio = std::make_shared<eng::Audio>();
    if (s.audio->Init()) {
        std::error_code ec;
        const std::filesystem::path sounds = s.files->ContentDir() / "sounds";
        if (std::filesystem::is_directory(sounds, ec)) s.audio->LoadClips(sounds.string());
    }
    return s;
}

void RegisterScenes(eng::Engine& engine, Services& services) {
    // Until the game's scenes are in, the demo is what starts.
    eng::SpriteCache* sprites = services.sprites.get();
    const std::string layout = services.contentDir + "/screens/demo.json";
    engine.scenes().Register("Demo", 0, [sprites, layout] { return BuildDemoScene(layout, *sprites); });
    engine.scenes().LoadScene("Demo");
}

void PollServices(Services&) {}

}  // namespace app
