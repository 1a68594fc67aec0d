#pragma once
// The game services over the platform fakes: an engine for the fixed tick and the sequences,
// the remote configuration with its built-in values, and the service controllers as wiring
// makes them. Time passes with Pass(), which moves the engine and the device clock together.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/time.h"
#include "fakes/fake_ad_mediation.h"
#include "fakes/fake_attribution.h"
#include "fakes/fake_consent.h"
#include "fakes/fake_haptics.h"
#include "services/ad_controller.h"
#include "services/attribution_manager.h"
#include "services/cmp_controller.h"
#include "services/haptic_manager.h"
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"
#include "state/game_manager.h"
#include "state/remote_config_controller.h"
#include "state/scene_names.h"
#include "state/state_test_support.h"

namespace glim::test {

// The value of a logged parameter as text (numbers in their shortest form), or "<none>".
inline std::string ParamText(const plat::FakeAnalytics::Event& event, const std::string& key) {
    const auto value = event.Param(key);
    if (!value) return "<none>";
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&*value)) return std::to_string(*number);
    return TrackingParameter("", std::get<double>(*value)).value;
}

// The parameter names of an event, in order.
inline std::vector<std::string> ParamNames(const plat::FakeAnalytics::Event& event) {
    std::vector<std::string> names;
    for (const auto& p : event.params) names.push_back(p.name);
    return names;
}

struct ServicesWorld {
    ServicesWorld() {
        eng::Time::SetTimeScale(1.0f);
        fake.settings.Merge({{"ads", {{"app_key", "1f6b3c9d2"}}},
                             {"attribution",
                              {{"app_token", "g1mm0r4t0k3n"},
                               {"events",
                                {{{"eventName", "session_start"}, {"token", "ss0001"}},
                                 {{"eventName", "first_open"}, {"token", "fo0001"}},
                                 {{"eventName", "ad_reward_impression"}, {"token", "ar0001"}},
                                 {{"eventName", "inter_ad_impression"}, {"token", "ia0001"}}}}}}});
        fake.services.scenes = &engine.scenes();
        fake.services.ads = &ads;
        fake.services.attribution = &attribution;
        fake.services.consent = &consent;
        fake.services.haptics = &haptics;
        remote = std::make_unique<RemoteConfigController>(fake.services);
        remote->roadMapJson = "{}";
        game = std::make_unique<GameManager>(fake.services);
        EnterScene(kSceneMainMenu);
    }
    ~ServicesWorld() {
        if (controllers) controllers->Destroy();
        engine.FlushDestroyed();
    }
    ServicesWorld(const ServicesWorld&) = delete;

    // The controllers as wiring makes them; the advert start runs on the next frame.
    void MakeControllers() {
        tracking = std::make_unique<LogTrackingEvent>(fake.services);
        attributionManager = std::make_unique<AttributionManager>(fake.services);
        hapticManager = std::make_unique<HapticManager>(fake.services);
        controllers = engine.persistentRoot()->CreateChild("gameServices");
        sound = controllers->AddComponent<SoundController>(fake.services);
        cmp = controllers->AddComponent<CMPController>(fake.services);
        ad = controllers->AddComponent<AdController>(fake.services);
    }
    // Makes the controllers and lets the advert start finish: the network is initialised.
    void StartAds() {
        MakeControllers();
        Pass(2.0);
        ASSERT_EQ(ads.init_calls, 1);
        ads.listener->OnInitializationCompleted();
    }

    void EnterScene(const std::string& name) {
        engine.scenes().Activate(name, name == kSceneGamePlay ? 2 : 1,
                                 std::make_unique<eng::Node>(name));
    }
    // Frames of one fixed tick each; the clock moves before each frame, as in the game.
    void Pass(double seconds) {
        const auto frames = std::llround(seconds / eng::Time::kFixedDeltaTime);
        for (long long i = 0; i < frames; ++i) {
            fake.clock.Advance(eng::Time::kFixedDeltaTime);
            engine.Frame(eng::Time::kFixedDeltaTime);
        }
    }

    plat::FakeAnalytics::Event Last(const std::string& name) const {
        for (auto it = fake.analytics.events.rbegin(); it != fake.analytics.events.rend(); ++it) {
            if (it->name == name) return *it;
        }
        ADD_FAILURE() << "no event " << name;
        return {};
    }

    eng::Engine engine;
    FakeServices fake;
    plat::FakeAdMediation ads;
    plat::FakeAttribution attribution;
    plat::FakeConsent consent;
    plat::FakeHaptics haptics;
    std::unique_ptr<RemoteConfigController> remote;
    std::unique_ptr<GameManager> game;
    std::unique_ptr<LogTrackingEvent> tracking;
    std::unique_ptr<AttributionManager> attributionManager;
    std::unique_ptr<HapticManager> hapticManager;
    eng::Node* controllers = nullptr;
    SoundController* sound = nullptr;
    CMPController* cmp = nullptr;
    AdController* ad = nullptr;
};

}  // namespace glim::test
