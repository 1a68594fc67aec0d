#pragma once
// The one place that picks the platform services and the scenes for a run. To plug in a real
// service, construct it in MakeServices; to add the game's scenes, register them in
// RegisterScenes (the demo stays reachable as scene "Demo").
#include <memory>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "engine/render/screen_picture.h"
#include "engine/sprite_cache.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/haptics.h"
#include "platform/help_desk.h"
#include "platform/http_client.h"
#include "platform/notifications.h"
#include "platform/preferences.h"
#include "platform/receipt_validator.h"
#include "platform/remote_config.h"
#include "platform/settings.h"
#include "platform/share.h"
#include "state/services.h"

namespace eng {
class Audio;
class Engine;
}  // namespace eng

namespace sdk {
class SimSdks;
}

namespace glim {
class LongLivedObjects;
class DailyLoginController;
class StoreObjects;
}  // namespace glim

namespace app {

class ServiceControllers;

struct Services {
    Services();
    ~Services();
    Services(Services&&) noexcept;
    Services& operator=(Services&&) noexcept;

    plat::Settings settings;
    std::unique_ptr<plat::Files> files;
    std::unique_ptr<plat::Preferences> preferences;
    std::unique_ptr<plat::Clock> clock;
    plat::VirtualClock* virtualClock = nullptr;  // set in headless runs: the runner moves it
    std::unique_ptr<plat::Device> device;
    std::unique_ptr<plat::HttpClient> http;
    std::unique_ptr<plat::RemoteConfig> remoteConfig;
    std::unique_ptr<plat::Analytics> analytics;
    std::unique_ptr<plat::Attribution> attribution;
    std::unique_ptr<plat::Notifications> notifications;
    std::unique_ptr<plat::Share> share;
    std::unique_ptr<plat::Gallery> gallery;
    std::unique_ptr<plat::Haptics> haptics;
    std::unique_ptr<plat::HelpDesk> helpDesk;
    std::unique_ptr<sdk::SimSdks> sdks;                        // adverts, consent, store
    std::unique_ptr<plat::ReceiptValidator> receiptValidator;  // trusts only the store's public key
    // Pictures of the screen for the game (a shared look), drawn by the runner's renderer;
    // set by the runner before RegisterScenes.
    std::unique_ptr<eng::ScreenPicture> screenPicture;
    eng::SpriteCache* sprites = nullptr;  // SpriteCache::Default(), rooted at the content dir
    std::shared_ptr<eng::Audio> audio;    // music and effects (silent when headless)
    std::string contentDir;
    // The same services as the game's controllers take them (the scenes once registered).
    glim::Services game;
    // The match asked for on the command line (--task), started instead of the boot.
    std::optional<int> task;
    // Adverts, analytics, consent, sound and haptics; last, so they go before what they use.
    std::unique_ptr<ServiceControllers> serviceControllers;
    // The game's long-lived state controllers, made when the scenes are registered.
    std::unique_ptr<glim::LongLivedObjects> state;
    // The login calendar's campaign state, for the whole run.
    std::unique_ptr<glim::DailyLoginController> dailyLogin;
    // The first scene: the boot, unless the command line names another ("Demo").
    std::string startScene;
    // Purchases, VIP and the offers; made before any scene can pay out.
    std::unique_ptr<glim::StoreObjects> storeObjects;
};

// Real services for a window run; the same with a virtual clock for a headless one.
Services MakeServices(const AppOptions& options);
// Registers every scene, puts the long-lived controllers in place and loads the first scene.
void RegisterScenes(eng::Engine& engine, Services& services);
// The application went to the background (true) or came back: the advert network hears it.
void ApplicationPaused(bool paused);
// Once per frame before the engine's update: platform services deliver their answers here.
void PollServices(Services& services);
// Before the process ends: pending analytics batches get a short chance to leave.
void ShutdownServices(Services& services);

}  // namespace app
