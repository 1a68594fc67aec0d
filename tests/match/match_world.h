#pragma once
// A match set up the way the game sets one up, for the match and scoring tests: the real
// built-in content (tasks, topics, catalogues, pictures, remote defaults) read through the real
// files layer, fakes for preferences, analytics and the network, a virtual clock, a seeded
// random source, and the long-lived state controllers. Rules run on a real model built from the
// model layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "fakes/fake_ad_mediation.h"
#include "fakes/fake_analytics.h"
#include "fakes/fake_attribution.h"
#include "fakes/fake_device.h"
#include "fakes/fake_http_client.h"
#include "fakes/fake_preferences.h"
#include "match/match_hooks.h"
#include "match/match_scene.h"
#include "match/match_views.h"
#include "match/model_rig.h"
#include "platform/clock.h"
#include "platform/desktop/desktop_files.h"
#include "platform/settings.h"
#include "platform/temp_dir.h"
#include "services/ad_controller.h"
#include "services/attribution_manager.h"
#include "services/log_tracking_event.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"
#include "state/services.h"

namespace glim::test {

// The gameplay screen as the rules see it: a state to set, and the submit lock it was given.
struct ScreenProbe : GameplayScreen {
    STATE_GAMEPLAY state = STATE_GAMEPLAY::DressUp;
    bool submitLocked = false;
    std::string lockMessage;
    STATE_GAMEPLAY GameplayState() const override { return state; }
    void SetSubmitLocked(bool locked, const std::string& message) override {
        submitLocked = locked;
        lockMessage = message;
    }
};

// An item list as the rules see it: records refills and redraws of remembered cells.
struct ListProbe : ItemListView {
    int refills = 0;
    std::vector<int> remembered;
    std::vector<int> redrawn;
    int defaultSkinCalls = 0;
    void RetrieveDataAndUpdate() override { ++refills; }
    bool HasRemembered(int key) const override {
        return std::find(remembered.begin(), remembered.end(), key) != remembered.end();
    }
    void RedrawRemembered(int key, bool forget) override {
        redrawn.push_back(key);
        if (forget) std::erase(remembered, key);
    }
    void SetDefaultSkin() override { ++defaultSkinCalls; }
    eng::Node* RememberedCell(int) const override { return nullptr; }
    void SetCellLoading(eng::Node*, bool) override {}
};

class MatchWorld {
  public:
    // A normal match of `taskId` from the built-in tasks (21: Evening Gala, every category).
    explicit MatchWorld(int taskId = 21, plat::Preferences* preferences = nullptr) {
        services.preferences = preferences ? preferences : &prefs;
        services.files = &files;
        services.settings = &settings;
        services.device = &device;
        services.http = &http;
        services.analytics = &analytics;
        services.clock = &clock;
        services.random = &random;
        services.ads = &ads;
        services.attribution = &attribution;
        services.scenes = &engine.scenes();
        remote = std::make_unique<RemoteConfigController>(services);
        loader = std::make_unique<LoadDataController>(services);
        game = std::make_unique<GameManager>(services);
        tracking = std::make_unique<LogTrackingEvent>(services);
        attributionManager = std::make_unique<AttributionManager>(services);
        ReadBuiltin("topics.json", remote->topicData);
        for (const Topic& topic : remote->topicData.topics) loader->topicData[topic.id] = topic;
        ReadBuiltin("tasks.json", loader->taskData);
        for (const Types& types : loader->taskData.types) loader->typeData[types.id] = types;
        UseTask(taskId);
    }
    ~MatchWorld() {
        MatchHooks::Get() = MatchHooks{};
        if (adverts) adverts->node()->Destroy();
        engine.FlushDestroyed();
    }

    // The advert controller as wiring makes it, on a node that outlives the scenes; the
    // network answers from `ads`.
    AdController* StartAdverts() {
        adverts =
            engine.persistentRoot()->CreateChild("adverts")->AddComponent<AdController>(services);
        ads.rewarded_available = true;
        // The network starts a moment after the controller.
        engine.RunFor(1.2);
        return adverts;
    }
    MatchWorld(const MatchWorld&) = delete;

    // Sets the task and reads its topic's catalogue with the price rules, as the menu does.
    void UseTask(int taskId) {
        for (const TaskGame& task : loader->taskData.tasks) {
            if (task.id == taskId) loader->task = task;
        }
        ASSERT_EQ(loader->task.id, taskId) << "no built-in task " << taskId;
        loader->SetTopicByTask();
    }

    // A fresh model from the model layout, bound as a rig.
    ModelRig* MakeRig(const std::string& name) {
        std::unique_ptr<eng::Node> model = eng::LoadLayoutFile(
            std::string(GLIMMORA_CONTENT_DIR) + "/screens/match/model.json", sprites);
        model->SetName(name);
        eng::Node* at = engine.sceneRoot()->AddChild(std::move(model));
        return at->AddComponent<ModelRig>();
    }

    // The match scene as the game loads it, after its first frame.
    eng::Node* EnterMatch() {
        // The match on its own: the features that plug into it are tested with them.
        engine.scenes().Activate(kSceneGamePlay, kSceneGamePlayIndex,
                                 BuildGamePlayScene(services, false));
        Pass(1.0 / 60.0);
        return engine.sceneRoot();
    }
    // Game time and the device clock move together.
    void Pass(double seconds) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60.0);
            engine.Frame(1.0 / 60.0);
        }
    }
    // The node a script names ("itemList/Content/item2"), or fails the test.
    eng::Node* Find(const std::string& path) {
        eng::Node* node = engine.Resolve(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    // A tap as a player makes it: it must reach the node.
    void Tap(const std::string& path) {
        eng::Node* node = Find(path);
        if (node == nullptr) return;
        const eng::HitProbe probe = engine.input().Probe(node);
        ASSERT_TRUE(probe.ok) << path << ": " << probe.reason;
        engine.input().Tap(node->ScreenCentre());
        Pass(1.0 / 60.0);
    }
    bool Shown(const std::string& path) {
        eng::Node* node = Find(path);
        return node != nullptr && node->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        eng::Node* node = Find(path);
        auto* text = node ? node->GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "<no text>";
    }

    // The category list at a position.
    const Types& TypeAt(int position) const {
        return loader->taskData.types.at(static_cast<size_t>(position));
    }

    plat::testing::TempDir dir;
    plat::DesktopFiles files{plat::FileLocations{dir / "data", dir / "cache", {}}};
    plat::FakePreferences prefs;
    plat::FakeAnalytics analytics;
    plat::FakeHttpClient http;
    plat::FakeAdMediation ads;
    plat::FakeAttribution attribution;
    plat::FakeDevice device;
    plat::Settings settings;
    plat::VirtualClock clock{1767225600.0};
    eng::Random random{4242};
    Services services;
    eng::Engine engine;
    eng::SpriteCache sprites{GLIMMORA_CONTENT_DIR};
    std::unique_ptr<RemoteConfigController> remote;
    std::unique_ptr<LoadDataController> loader;
    std::unique_ptr<GameManager> game;
    std::unique_ptr<LogTrackingEvent> tracking;
    std::unique_ptr<AttributionManager> attributionManager;
    AdController* adverts = nullptr;

  private:
    template <class T>
    void ReadBuiltin(const std::string& name, T& out) {
        auto bytes = files.ReadBuiltin(name);
        ASSERT_TRUE(bytes.has_value()) << name;
        ASSERT_TRUE(ParseJson(std::string(bytes->begin(), bytes->end()), out, name));
    }
};

}  // namespace glim::test
