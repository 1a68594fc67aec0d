#pragma once
// The boot and home scenes on a real engine over the platform fakes: the game's own layouts
// and built-in content, the long-lived state objects, taps and the back key through the
// engine's input, and a record of which plugged-in feature the home screen asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../state/state_test_support.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/scene_manager.h"
#include "engine/text.h"
#include "menus/home_hooks.h"
#include "menus/main_menu_scene.h"
#include "state/loading_scene.h"
#include "state/long_lived_objects.h"
#include "state/scene_names.h"
#include "state/world_time.h"

namespace glim::test {

class HomeWorld {
  public:
    // 2026-01-01 00:00:00 UTC, the device clock too.
    static constexpr int64_t kNow = 1767225600;

    // Without `withFeatures` the hub stands alone: the plugged-in features are tested with their
    // own screens.
    explicit HomeWorld(bool withFeatures = false) : fake(/*realContent=*/true) {
        HomeHooks::Get() = HomeHooks{};
        // Every built-in topic has its catalogue (content the home screen never reads).
        namespace fs = std::filesystem;
        for (const auto& entry :
             fs::directory_iterator(fs::path(GLIMMORA_CONTENT_DIR) / "builtin")) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with("topic_")) fake.files.AddBuiltin(file, R"({"version":1})");
        }
        fake.services.scenes = &engine.scenes();
        objects = std::make_unique<LongLivedObjects>(fake.services);
        LongLivedObjects* o = objects.get();
        engine.scenes().Register(kSceneLoading, 0, [o] { return BuildLoadingScene(*o); });
        engine.scenes().Register(
            kSceneMainMenu, 1, [o, withFeatures] { return BuildMainMenuScene(*o, withFeatures); });
        // The match scene stands in as an empty scene: the home screen only hands off to it.
        engine.scenes().Register(kSceneGamePlay, 2,
                                 [] { return std::make_unique<eng::Node>(kSceneGamePlay); });
    }
    ~HomeWorld() {
        // The scene goes first: its screens hold the long-lived objects.
        engine.scenes().Activate("", -1, nullptr);
        objects.reset();
        HomeHooks::Get() = HomeHooks{};
    }
    HomeWorld(const HomeWorld&) = delete;
    HomeWorld& operator=(const HomeWorld&) = delete;

    // Straight to the home screen, as after the boot.
    void Home() {
        objects->CreateBootObjects();
        engine.scenes().LoadScene(kSceneMainMenu);
        engine.RunFrames(2);
    }
    void Run(double seconds) { engine.RunFor(seconds); }

    eng::Node* Find(const char* name) const {
        eng::Node* node = engine.Resolve(name);
        EXPECT_NE(node, nullptr) << "no node " << name;
        return node;
    }
    bool Active(const char* name) const {
        eng::Node* node = engine.Resolve(name);
        return node != nullptr && node->activeInHierarchy();
    }
    // A press and release at the node's centre, then a frame.
    void Tap(const char* name) {
        eng::Node* node = Find(name);
        if (node == nullptr) return;
        const eng::HitProbe probe = engine.input().Probe(node);
        EXPECT_TRUE(probe.ok) << name << ": " << probe.reason;
        engine.input().Tap(node->ScreenCentre());
        engine.RunFrames(1);
    }
    void Back() {
        engine.input().PressBack();
        engine.RunFrames(2);
    }
    std::string Text(const char* name) const {
        eng::Node* node = Find(name);
        auto* text = node ? node->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : std::string("<no text>");
    }
    const std::string& Scene() { return engine.scenes().activeSceneName(); }

    // The server time is known (the answer of the time service arrived).
    void ServerTimeKnown(int64_t unixTime) {
        WorldTime::instance->currentState = WorldTime::State::Success;
        WorldTime::instance->lastFetchUnixTime = unixTime;
        WorldTime::instance->totalSecondSinceLoad = fake.clock.RunTime();
    }

    // Fills the slots of the plugged-in features with a recorder of their calls.
    void RecordFeatures() {
        HomeHooks& h = HomeHooks::Get();
        h.showVipMemberPopup = [this] { asked.push_back("vip reward"); };
        h.showDailyMissions = [this](const std::string& s) { asked.push_back("missions " + s); };
        h.showTutorialMainMenu = [this] { asked.push_back("tutorial"); };
        h.showStarterPack = [this](const std::string& s) { asked.push_back("starter " + s); };
        h.showPopupPremium = [this](int a) { asked.push_back("vip offer " + std::to_string(a)); };
        h.showEventPanel = [this](const EventModel& e) {
            asked.push_back("event " + std::to_string(e.event_id));
        };
    }
    std::vector<std::string> asked;

    eng::Engine engine;
    FakeServices fake;
    std::unique_ptr<LongLivedObjects> objects;
};

}  // namespace glim::test
