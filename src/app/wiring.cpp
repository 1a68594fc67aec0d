/*
 * Builds the services for a run, hands the game a view of them and serves them until exit.
 * MakeServices picks the concrete classes and returns them in one Services value; RegisterScenes
 * then fills services.game with plain pointers, creates the long-lived controllers, registers the
 * scene factories and starts the first scene or match. After that PollServices belongs to the
 * frame loop and ShutdownServices to the end of the run. A Services must stay at one address once
 * RegisterScenes has run, because game.settings points at a member inside it.
 */
#include "app/wiring.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "app/demo_screen.h"
#include "app/match_entry.h"
#include "app/service_controllers.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/random.h"
#include "match/match_scene.h"
#include "menus/main_menu_scene.h"
#include "menus/setting_controller.h"
#include "platform/confined_path.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/desktop_gallery.h"
#include "platform/desktop/desktop_haptics.h"
#include "platform/desktop/desktop_help_desk.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/desktop_share.h"
#include "platform/desktop/http_remote_config.h"
#include "platform/desktop/local_analytics.h"
#include "platform/desktop/local_attribution.h"
#include "platform/desktop/sqlite_preferences.h"
#include "platform/desktop/system_clock.h"
#include "platform/log.h"
#include "progression/daily_login_controller.h"
#include "sdk/sim_sdks.h"
#include "services/ad_controller.h"
#include "state/loading_scene.h"
#include "state/long_lived_objects.h"
#include "state/scene_names.h"
#include "state/services.h"
#include "state/state_updater.h"
#include "store/store_objects.h"

namespace app {

// These four are defined here, not in the header, because wiring.h only forward declares some of
// the classes held by unique_ptr, and destroying those needs the full types included above.
Services::Services() = default;
Services::~Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;

// Works from the bottom up: settings, files and clock first, then the services that take them as
// constructor arguments, so a new service belongs below everything it uses.
Services MakeServices(const AppOptions& options) {
    Services s;
    s.task = options.task;
    // --content-dir names the whole content tree: built-in data in builtin/, layouts in screens/.
    // Every content read — settings, layouts, pictures, sounds, records — goes to that tree
    // and stays inside it.
    s.contentDir =
        options.content_dir.empty() ? std::string(GLIMMORA_CONTENT_DIR) : options.content_dir;
    // When ConfinedPath gives no value, Settings::Load gets an empty path in place of the built-in
    // file.
    const std::optional<std::filesystem::path> builtinSettings =
        plat::ConfinedPath(s.contentDir, "builtin/settings.json");
    s.settings = plat::Settings::Load(builtinSettings.value_or(std::filesystem::path()),
                                      options.settings_file);
    plat::FileLocations where;
    where.data_dir = options.data_dir;
    where.content_dir = std::filesystem::path(s.contentDir) / "builtin";
    auto files = std::make_unique<plat::DesktopFiles>(where);
    // The database path is read from files before the next line moves it into s, which leaves the
    // local pointer empty.
    s.preferences = std::make_unique<plat::SqlitePreferences>(files->DataDir() / "prefs.db");
    s.files = std::move(files);
    if (options.headless) {
        auto clock =
            options.start_time
                ? std::make_unique<plat::VirtualClock>(static_cast<double>(*options.start_time))
                : std::make_unique<plat::VirtualClock>();
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards;
        // s.clock owns the clock and virtualClock only refers to it.
        s.virtualClock = clock.get();
        s.clock = std::move(clock);
    } else {
        s.clock = std::make_unique<plat::SystemClock>();
    }
    // Without --seed the tick count of the steady clock is used, so runs differ. A seed of 0 still
    // counts as given, because the test is whether the option holds a number, not what the number
    // is.
    const uint64_t seed =
        options.seed
            ? *options.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    eng::Random::SetDefaultSeed(seed);
    // Network, configuration and analytics: every address comes from the settings.
    s.device = std::make_unique<plat::DesktopDevice>(s.settings);
    // The lambda below captures this pointer and not s: s is handed over to the caller, while the
    // device it owns stays at the same address.
    plat::Device* device = s.device.get();
    s.http = std::make_unique<plat::CurlHttpClient>(
        plat::HttpOptionsFromSettings(s.settings), s.device->UserAgent(),
        [device] { return device->IsNetworkReachable(); });
    // Takes *s.http and *s.files, which Services declares earlier and so destroys later; keep that
    // order when moving fields.
    s.remoteConfig = std::make_unique<plat::HttpRemoteConfig>(
        *s.http, *s.files, s.settings.GetString("config_url"), s.http->DefaultOptions());
    const std::filesystem::path dataDir = s.files->DataDir();
    s.analytics = std::make_unique<plat::LocalAnalytics>(
        dataDir, *s.clock, s.http.get(), plat::AnalyticsUploadFromSettings(s.settings));
    s.attribution = std::make_unique<plat::LocalAttribution>(dataDir, *s.clock);
    s.notifications = std::make_unique<plat::DesktopNotifications>(*s.files, s.settings);
    s.share = std::make_unique<plat::DesktopShare>(*s.files, s.settings);
    s.gallery = std::make_unique<plat::DesktopGallery>(s.settings);
    s.haptics = std::make_unique<plat::DesktopHaptics>();
    s.helpDesk = std::make_unique<plat::DesktopHelpDesk>(*s.device, s.settings);
    // The simulated adverts, consent and store keep their own folders beside the game's data.
    s.sdks = std::make_unique<sdk::SimSdks>(s.settings, dataDir, *s.clock);
    s.receiptValidator = std::make_unique<plat::ReceiptValidator>(
        s.sdks->StorePublicKey(), s.settings.GetString(plat::kPackageIdSetting));

    // RegisterScenes does not use this name when --task is given.
    s.startScene = options.scene.empty() ? glim::kSceneLoading : options.scene;
    eng::SpriteCache::Default().SetRoot(s.contentDir);
    s.sprites = &eng::SpriteCache::Default();
    // Headless runs are silent whatever the environment says.
    if (options.headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    s.audio = std::make_shared<eng::Audio>();
    // Init comes after the driver hint, which SDL reads when it picks an audio driver. If Init
    // fails, no clips are loaded, but s.audio still holds an object.
    if (s.audio->Init()) {
        std::error_code ec;
        const std::filesystem::path builtin = s.files->ContentDir();
        // The error code form of is_directory does not throw, so a content tree without a sounds
        // folder just loads no clips.
        if (std::filesystem::is_directory(builtin / "sounds", ec))
            s.audio->LoadClips(builtin.string(), "sounds");
    }

    return s;
}

namespace {
// The game's view of the services, filled where they no longer move.
void FillGameServices(Services& services, eng::Engine& engine) {
    glim::Services& game = services.game;
    game.preferences = services.preferences.get();
    game.files = services.files.get();
    game.settings = &services.settings;
    game.device = services.device.get();
    game.http = services.http.get();
    game.remoteConfig = services.remoteConfig.get();
    game.analytics = services.analytics.get();
    game.clock = services.clock.get();
    // Without sdks the adverts, ad quality, consent, store and subscriptions are passed as null,
    // not as addresses inside a missing object.
    game.ads = services.sdks ? &services.sdks->ads : nullptr;
    game.adQuality = services.sdks ? &services.sdks->adQuality : nullptr;
    game.attribution = services.attribution.get();
    game.consent = services.sdks ? &services.sdks->consent : nullptr;
    game.haptics = services.haptics.get();
    game.audio = services.audio.get();
    game.helpDesk = services.helpDesk.get();
    game.notifications = services.notifications.get();
    game.random = &eng::Random::Default();
    game.scenes = &engine.scenes();
    game.store = services.sdks ? &services.sdks->store : nullptr;
    game.receiptValidator = services.receiptValidator.get();
    game.subscriptions = services.sdks ? &services.sdks->subscriptions : nullptr;
    game.share = services.share.get();
    game.gallery = services.gallery.get();
    game.screenPicture = services.screenPicture.get();
}
}  // namespace

// The order matters: the view is filled first because the controllers are built from
// services.game, the controllers exist before a scene is built from them, and the factories are
// registered before the first load is asked for.
void RegisterScenes(eng::Engine& engine, Services& services) {
    FillGameServices(services, engine);
    // Larger text and reduced motion hold from the very first frame.
    glim::SettingController::ApplyComfort(services.preferences.get());
    services.serviceControllers = std::make_unique<ServiceControllers>(engine, services.game);
    services.storeObjects = std::make_unique<glim::StoreObjects>(services.game);
    services.state = std::make_unique<glim::LongLivedObjects>(services.game);
    services.dailyLogin = std::make_unique<glim::DailyLoginController>(services.game);
    // The loading and main menu factories capture this pointer, so services.state must not be
    // replaced while they can still run.
    glim::LongLivedObjects* game = services.state.get();
    // The state controllers are driven from the frame loop by a node that outlives every scene.
    eng::Node* state = engine.persistentRoot()->CreateChild("stateUpdater");
    state->AddComponent<glim::StateUpdater>();
    game->CreateEventObjects(state);

    engine.scenes().Register(glim::kSceneLoading, 0,
                             [game] { return glim::BuildLoadingScene(*game); });
    engine.scenes().Register(glim::kSceneMainMenu, 1,
                             [game] { return glim::BuildMainMenuScene(*game); });
    // Copied by value: the match factory keeps its own set of pointers, so a later change to
    // services.game would not reach it.
    const glim::Services gameServices = services.game;
    engine.scenes().Register(glim::kSceneGamePlay, glim::kSceneGamePlayIndex,
                             [gameServices] { return glim::BuildGamePlayScene(gameServices); });
    // The engine's demo stays reachable with --scene Demo.
    eng::SpriteCache* sprites = services.sprites;
    engine.scenes().Register("Demo", 9, [sprites] {
        auto root = std::make_unique<eng::Node>("Demo");
        root->AddComponent<DemoScreen>(*sprites);
        return root;
    });
    // The test is whether a task was given, so --task 0 also goes this way.
    if (services.task) {
        // Straight into a match: the boot and the home screen are skipped.
        MatchEntry::Start(engine, *game, *services.task);
    } else {
        engine.scenes().LoadScene(services.startScene);
    }
    // Advert, consent and store panels sit above every scene and survive scene loads.
    if (services.sdks) services.sdks->AttachPanels(engine.persistentRoot());
}

void ApplicationPaused(bool paused) {
    // While no AdController exists the change is dropped, not kept for later.
    if (auto* ads = glim::AdController::instance) ads->OnApplicationPause(paused);
}

// Parts that are still null are skipped, so a partly filled Services can be polled. The store
// objects update last, after this frame's HTTP and attribution polls.
void PollServices(Services& services) {
    if (services.http) services.http->Poll();
    if (services.attribution) services.attribution->Poll();
    if (services.storeObjects) services.storeObjects->Update();
}

// Flush goes first so that uploads it passes to the HTTP client are there when Drain runs; the
// other way round they would miss it.
void ShutdownServices(Services& services) {
    if (services.analytics) services.analytics->Flush();
    if (services.http) services.http->Drain(2.0);
}

}  // namespace app
