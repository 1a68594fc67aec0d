#pragma once
// A home screen for the roadmap and profile tests: the game's own content and remote defaults,
// the player state with its avatars, and the real engine running a "MainMenu" scene that holds
// the roadmap button, the home buttons' layer and the three screens (roadmap, trophy bar,
// profile) as the home screen adds them. Scripts' node paths work through `Node(...)`.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "daily_test_support.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/player_taps.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "engine/time.h"
#include "fakes/fake_ad_mediation.h"
#include "menus/home_hooks.h"
#include "progression/player_info_controller.h"
#include "progression/road_map_bar_controller.h"
#include "progression/road_map_controller.h"
#include "services/ad_controller.h"
#include "services/loading_ad_panel.h"

namespace glim::test {

struct RoadmapHome {
    using Saved = std::map<std::string, plat::FakePreferences::Value>;

    // `prefs` are stored before the player state starts (trophies, VIP, marks); `saved` is the
    // whole store a previous run left (a new start of the game).
    explicit RoadmapHome(std::initializer_list<std::pair<const char*, int>> prefs = {},
                         const Saved* saved = nullptr) {
        eng::Time::SetTimeScale(1.0f);
        if (saved != nullptr) bed.prefs().values = *saved;
        bed.prefs().SetBool("IS_TUT_DONE", true);
        for (auto [key, value] : prefs) bed.prefs().SetInt(key, value);
        for (int i = 0; i < 31; ++i) {
            char path[64];
            std::snprintf(path, sizeof path, "builtin/ui/avatars/avatar_%02d.png", i);
            bed.gm.sampleAvatars.push_back(eng::SpriteCache::Default().Get(path));
        }
        bed.gm.Start();
        engine.scenes().Register("MainMenu", 1, [this] { return Home(); });
        engine.scenes().LoadScene("MainMenu");
        engine.RunFrames(2);
    }
    ~RoadmapHome() {
        if (advertHost != nullptr) advertHost->Destroy();
        engine.FlushDestroyed();
    }

    std::unique_ptr<eng::Node> Home() {
        auto root = std::make_unique<eng::Node>("MainMenu");
        eng::Node* home = root->CreateUIChild("homeScreen");
        home->SetAnchors({0, 0}, {1, 1});
        home->SetSizeDelta({0, 0});
        home->AddComponent<eng::Image>()->sprite =
            eng::SpriteCache::Default().Get("builtin/ui/backgrounds/home.png");
        eng::Node* homeUI = home->CreateUIChild("homeUI");
        homeUI->SetAnchors({0, 0}, {1, 1});
        homeUI->SetSizeDelta({0, 0});
        eng::Node* button = homeUI->CreateUIChild("roadmapButton");
        button->SetAnchors({1, 1}, {1, 1});
        button->SetAnchoredPosition({-78, -230});
        button->SetSizeDelta({112, 112});
        button->AddComponent<eng::Image>()->sprite =
            eng::SpriteCache::Default().Get("builtin/ui/icons/trophy.png");
        auto holder = [home](const char* name) {
            eng::Node* n = home->CreateUIChild(name);
            n->SetAnchors({0, 0}, {1, 1});
            n->SetSizeDelta({0, 0});
            return n;
        };
        bar = holder("roadMapBarScreen")->AddComponent<RoadMapBarController>(bed.fake.services);
        roadmap = holder("roadMapScreen")->AddComponent<RoadMapController>(bed.fake.services);
        profile = holder("profileScreen")->AddComponent<PlayerInfoController>(bed.fake.services);
        return root;
    }

    // The advert controller over a fake network that the test plays.
    void StartAdverts() {
        bed.fake.settings.Merge({{"ads", {{"app_key", "1f6b3c9d2"}}}});
        bed.fake.services.ads = &network;
        advertHost = engine.persistentRoot()->CreateChild("gameServices");
        advertHost->AddComponent<AdController>(bed.fake.services);
        LoadingAdPanel::Create(engine.sceneRoot());
        engine.RunFor(2.0);
        ASSERT_NE(network.listener, nullptr);
        network.listener->OnInitializationCompleted();
        network.rewarded_available = true;
    }
    void FinishAdvert() {
        ASSERT_FALSE(network.rewarded_shows.empty());
        const auto info = plat::FakeAdMediation::Info(plat::kAdUnitRewardedVideo);
        network.listener->OnRewardedOpened(info);
        network.listener->OnRewardedRewarded(network.rewarded_shows.back(), info);
        network.listener->OnRewardedClosed(info);
        engine.RunFrames(1);
    }

    // Frames run until `done` holds (true) or `seconds` of game time have passed (false).
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            engine.RunFrames(1);
        }
        return done();
    }

    eng::Node* Node(const std::string& path) { return engine.Resolve(path); }
    bool Showing(const std::string& path) { return eng::test::Showing(engine, path); }
    std::string TextOf(const std::string& path) { return eng::test::TextOf(engine, path); }
    void Tap(const std::string& path) { eng::test::Tap(engine, path); }
    // With GLIMMORA_ROADMAP_SHOTS=DIR the screen is also drawn there, to be looked at.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("GLIMMORA_ROADMAP_SHOTS");
        if (dir == nullptr) return;
        eng::HeadlessOutput output;
        eng::SceneRenderer renderer(output);
        renderer.Render(engine.Roots());
        output.SavePng(std::string(dir) + "/" + name + ".png");
    }
    // The reward types of the "roadmap_claim" events so far, in order.
    std::vector<std::string> ClaimTypes() const {
        std::vector<std::string> types;
        for (const auto& e : bed.fake.analytics.events) {
            if (e.name != "roadmap_claim") continue;
            const auto p = e.Param("reward_type");
            types.push_back(p ? std::get<std::string>(*p) : "?");
        }
        return types;
    }

    DailyBed bed;
    eng::Engine engine;
    plat::FakeAdMediation network;
    eng::Node* advertHost = nullptr;
    RoadMapController* roadmap = nullptr;
    RoadMapBarController* bar = nullptr;
    PlayerInfoController* profile = nullptr;
};

}  // namespace glim::test
