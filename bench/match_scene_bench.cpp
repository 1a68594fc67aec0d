// The real "GamePlay" scene: the frame of a dressed match (both tab bars, the item list, a fully
// dressed model) through the engine's draw path against a bare SDL loop drawing the same
// textures; the time from the scene load to the match's first interactive frame; and the
// resident memory after each of ten matches played in one process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "competition/score_controller.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/match_scene.h"
#include "match/type_index.h"
#include "match/ui_controller.h"
#include "platform/clock.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/sqlite_preferences.h"
#include "platform/settings.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace {

namespace fs = std::filesystem;
namespace T = glim::TypeIndex;

// The game state a match is played from, on a fresh data directory, without network.
struct Game {
    Game() {
        dir = fs::temp_directory_path() / ("glimmora-match-bench-" + std::to_string(getpid()));
        fs::remove_all(dir);
        files = std::make_unique<plat::DesktopFiles>(
            plat::FileLocations{dir / "data", dir / "cache", {}});
        prefs = std::make_unique<plat::SqlitePreferences>(dir / "data" / "prefs.db");
        prefs->SetBool("IS_TUT_DONE", true);
        prefs->SetInt("WIN_COUNTED", 200);
        services.preferences = prefs.get();
        services.files = files.get();
        services.settings = &settings;
        services.clock = &clock;
        services.random = &random;
        services.scenes = &engine.scenes();
        remote = std::make_unique<glim::RemoteConfigController>(services);
        game = std::make_unique<glim::GameManager>(services);
        game->Start();
        loader = std::make_unique<glim::LoadDataController>(services);
        loader->Start();
        for (const glim::TaskGame& task : loader->taskData.tasks) {
            if (task.id == 21) loader->task = task;
        }
        const glim::Services copy = services;
        engine.scenes().Register(glim::kSceneGamePlay, glim::kSceneGamePlayIndex,
                                 [copy] { return glim::BuildGamePlayScene(copy); });
        engine.scenes().Register("Between", 1,
                                 [] { return std::make_unique<eng::Node>("Between"); });
    }
    ~Game() {
        engine.scenes().Activate("Between", 1, std::make_unique<eng::Node>("Between"));
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A new match of the task: the catalogue read afresh, the scene loaded.
    void LoadMatch() {
        loader->SetTopicByTask();
        engine.scenes().LoadScene(glim::kSceneGamePlay);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60.0);
            engine.Frame(1.0 / 60.0);
        }
    }
    // Everything free, then a dress, shoes, hair, a hat, accessories, jewellery and makeup.
    void Dress() {
        glim::ItemController* items = glim::ItemController::instance;
        for (auto& [type, list] : items->itemData) {
            for (glim::Item& item : list) item.price = 0;
        }
        for (int position : {T::DressSet, T::Shoes, T::Hair, T::Hat, T::Scarf, T::Wings, T::Bag,
                             T::Earrings, T::Necklace, T::Lips, T::Blush, T::Eyeshadow, T::Lens}) {
            items->ChangeType(position);
            if (!items->ItemsOf(items->typeID)->empty()) items->SelectOnClick(0, nullptr, false);
        }
        items->ChangeType(T::DressSet);
    }

    fs::path dir;
    eng::Engine engine;
    plat::Settings settings;
    plat::VirtualClock clock;
    eng::Random random{7};
    std::unique_ptr<plat::DesktopFiles> files;
    std::unique_ptr<plat::SqlitePreferences> prefs;
    glim::Services services;
    std::unique_ptr<glim::RemoteConfigController> remote;
    std::unique_ptr<glim::GameManager> game;
    std::unique_ptr<glim::LoadDataController> loader;
};

struct Fixture {
    Fixture() {
        game.LoadMatch();
        game.Frames(200);  // the opening has played and the list is in
        game.Dress();
        game.Frames(60);
        const auto r = game.engine.Roots();
        roots.assign(r.begin(), r.end());
    }
    Game game;
    eng::HeadlessOutput output;
    eng::SceneRenderer renderer{output};
    std::vector<eng::Node*> roots;
};

bench::FrameSubject& Shared() {
    static Fixture f;
    static bench::FrameSubject subject{f.game.engine, f.output, f.renderer, f.roots};
    return subject;
}

// Resident memory now, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// From the load request to the first frame a tap reaches the match (its opening over), with
// frames run as fast as they go; then ten whole matches (dress, submit, countdown, home).
void MeasureMatches() {
    Game game;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    game.LoadMatch();
    int frames = 0;
    do {
        game.Frames(1);
        ++frames;
    } while ((game.engine.input().touchBlocked() || glim::UIController::instance == nullptr) &&
             frames < 1000);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf(
        "first interactive frame: %.1f ms after the scene load (%d frames, %.2f s of "
        "game time)\n",
        ms, frames, frames / 60.0);
    std::vector<double> resident;
    for (int match = 0; match < 10; ++match) {
        if (match > 0) {
            game.LoadMatch();
            game.Frames(200);
        }
        game.Dress();
        game.Frames(30);
        glim::GameController::instance->Submit();
        game.Frames(60 * 6);
        game.engine.scenes().LoadScene("Between");
        game.Frames(2);
        resident.push_back(ResidentMiB());
    }
    std::printf("resident after each of ten matches (MiB):");
    for (double r : resident) std::printf(" %.1f", r);
    std::printf("\npeak resident %.1f MiB (goal <= 150); growth from match 2 to 10: %.1f MiB\n",
                PeakMiB(), resident.back() - resident[1]);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MeasureMatches();
    benchmark::Initialize(&argc, argv);
    bench::RegisterFramePair("BM_GamePlayFrame", Shared);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.Median("BM_GamePlayFrame");
    const double bare = reporter.Median("BM_BareSdlFrame");
    if (engine > 0 && bare > 0)
        std::printf(
            "median frame: GamePlay %.1f us, bare SDL %.1f us, ratio %.2f (target <= 1.30)\n",
            engine, bare, engine / bare);
    benchmark::Shutdown();
    return 0;
}
