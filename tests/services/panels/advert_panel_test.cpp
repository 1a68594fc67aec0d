// The rewarded advert as a player meets it: the real simulated network draws its panel, the
// player waits for the countdown (or not) and taps the close button; the reward and every
// advert report end up in the analytics log that `glimmora events` prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "fakes/fake_preferences.h"
#include "platform/desktop/local_analytics.h"
#include "platform/settings.h"
#include "sdk/sim_sdks.h"
#include "services/ad_controller.h"
#include "services/loading_ad_panel.h"
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/keys.h"
#include "state/scene_names.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    double watchSeconds;  // how long the player stays before tapping close
    bool rewarded;
};

class AdvertPanel : public ::testing::TestWithParam<Case> {
  protected:
    // The members start in declaration order, and the comma expression clears the data directory
    // just before the simulated network gets it, so no log of an earlier run is read. The process
    // id in the path keeps test processes running side by side apart. The short delays in the
    // settings determine the waits used in the test.
    AdvertPanel()
        : data_(fs::temp_directory_path() /
                ("glimmora_advert_panel_" + std::to_string(::getpid()))),
          settings_(
              {{"package_id", "com.lumetra.glimmora"},
               {"ads",
                {{"app_key", "1f6b3c9d2"},
                 {"sim", {{"init_delay", 0.1}, {"load_delay", 0.1}, {"rewarded_length", 3.0}}}}},
               {"consent", {{"region", ""}}},
               {"store", {{"public_key", ""}}}}),
          sdks_((fs::remove_all(data_), settings_), data_, clock_),
          analytics_(data_, clock_) {
        // The time scale is global and a playing advert sets it to 0, so each test starts from 1.
        eng::Time::SetTimeScale(1.0f);
        services_.preferences = &preferences_;
        services_.settings = &settings_;
        services_.analytics = &analytics_;
        services_.clock = &clock_;
        services_.scenes = &engine_.scenes();
        services_.ads = &sdks_.ads;
        engine_.scenes().Activate(kSceneMainMenu, 1, std::make_unique<eng::Node>(kSceneMainMenu));
        sdks_.AttachPanels(engine_.persistentRoot());
        tracking_ = std::make_unique<LogTrackingEvent>(services_);
        node_ = engine_.persistentRoot()->CreateChild("gameServices");
        eng::Node* node = node_;
        node->AddComponent<SoundController>(services_);
        ads_ = node->AddComponent<AdController>(services_);
        overlay_ = LoadingAdPanel::Create(engine_.sceneRoot());
    }
    ~AdvertPanel() override {
        // The controllers go before the network they listen to, as at the end of a run.
        node_->Destroy();
        engine_.FlushDestroyed();
        fs::remove_all(data_);
    }

    // Real frames: the device clock moves with them, as in the headless game.
    void Pass(double seconds) {
        const double dt = 1.0 / 60.0;
        // The 1e-9 absorbs the rounding from adding dt repeatedly: 0.1 s stays at 6 frames and
        // does not grow to 7.
        for (double t = 0.0; t + 1e-9 < seconds; t += dt) {
            clock_.Advance(dt);
            engine_.Frame(dt);
        }
    }
    bool Showing(const char* name) {
        eng::Node* n = engine_.Resolve(name);
        return n && n->activeInHierarchy();
    }
    std::string TextOf(const char* name) {
        eng::Node* n = engine_.Resolve(name);
        auto* t = n ? n->GetComponentInChildren<eng::Text>() : nullptr;
        // The placeholder makes a missing node or label fail a text comparison instead of being
        // dereferenced.
        return t ? t->text() : "<none>";
    }
    void Tap(const char* name) {
        eng::Node* n = engine_.Resolve(name);
        ASSERT_NE(n, nullptr) << name;
        // The probe tells whether a tap would reach the node and, if not, why. A failed ASSERT
        // leaves just this helper; the test that called it goes on.
        const auto probe = engine_.input().Probe(n);
        ASSERT_TRUE(probe.ok) << name << ": " << probe.reason;
        engine_.input().Tap(n->ScreenCentre());
        Pass(0.1);
    }
    // The events as `glimmora events` prints them.
    std::vector<nlohmann::json> EventLog() {
        // Prints the log from the data directory, one JSON object per line, and parses it back, so
        // the checks read what was written rather than the calls made.
        std::ostringstream out;
        EXPECT_EQ(plat::PrintEventLog(data_.string(), 0, out), 0);
        std::vector<nlohmann::json> events;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            events.push_back(nlohmann::json::parse(line));
        return events;
    }
    // Goes backwards to return the newest event of that name, or null. The pointer leads into the
    // caller's vector, which must outlive it.
    static const nlohmann::json* Find(const std::vector<nlohmann::json>& log, const char* name) {
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if ((*it)["name"] == name) return &*it;
        }
        return nullptr;
    }

    // The order matters: destruction runs from the bottom up, so of the owning members the tracker
    // goes first, then the services, preferences and analytics it was built on, and the engine
    // outlives the network.
    fs::path data_;
    plat::VirtualClock clock_;
    eng::Engine engine_;
    plat::Settings settings_;
    sdk::SimSdks sdks_;  // dies before the engine: takes its panels out first
    plat::LocalAnalytics analytics_;
    plat::FakePreferences preferences_;
    Services services_;
    std::unique_ptr<LogTrackingEvent> tracking_;
    eng::Node* node_ = nullptr;
    AdController* ads_ = nullptr;
    LoadingAdPanel* overlay_ = nullptr;
};

TEST_P(AdvertPanel, RewardComesOnlyFromAWatchedAdvertAndEveryStepIsInTheLog) {
    const Case& c = GetParam();
    // 2 s until the start, 0.1 s to initialise and 0.1 s to load make 2.2 s, which leaves 0.3 s to
    // spare.
    Pass(2.5);  // the controller starts the network after two seconds; the advert loads
    ASSERT_TRUE(ads_->RewardedVideoAvailable());

    int rewards = 0;
    std::vector<RewardedAdResult> ended;
    // The first callback pays the reward, the second receives the result; recording them
    // separately shows that an advert left early still ends the flow, once, without a payment.
    ads_->ShowRewardedAd(
        RewardedState::X_Cash, RewardedPlacementName::XCash,
        [&] {
            ++rewards;
            preferences_.SetInt(pref::kSoftCurrency,
                                preferences_.GetInt(pref::kSoftCurrency) + 300);
        },
        [&](RewardedAdResult r) { ended.push_back(r); });
    Pass(0.1);
    ASSERT_TRUE(Showing("adPanel"));
    EXPECT_TRUE(overlay_->IsShowing()) << "the loading overlay waits beneath the advert";
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the game stands still while the advert plays";
    EXPECT_EQ(TextOf("adCountdown"), "Reward in 3 s");

    // The countdown runs on although the time scale is 0. With the 0.1 s already passed, 3.1 s
    // makes 3.2 s and is beyond the 3 s mark, while 1.0 s makes 1.1 s and is not.
    Pass(c.watchSeconds);
    if (c.rewarded) {
        EXPECT_EQ(TextOf("adCountdown"), "Reward granted");
    }
    Tap("adCloseButton");
    EXPECT_FALSE(Showing("adPanel"));
    EXPECT_FALSE(overlay_->IsShowing());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
    EXPECT_EQ(preferences_.GetInt(pref::kSoftCurrency), c.rewarded ? 300 : 0);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], c.rewarded ? RewardedAdResult::Rewarded : RewardedAdResult::ClosedEarly);

    // Read after the advert has closed, so the completion is in it. ad_complete is expected in
    // both cases, with end_type telling them apart, while ad_reward_completed may appear only
    // after a watched advert.
    const auto log = EventLog();
    const auto* complete = Find(log, ev::ad_complete);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ((*complete)["params"][param::end_type], c.rewarded ? "done" : "quit");
    EXPECT_EQ((*complete)["params"][param::placement], "normal_x3_cash");
    EXPECT_EQ((*complete)["params"][param::ad_source], "GlimmoraSim");
    EXPECT_EQ(Find(log, ev::ad_reward_completed) != nullptr, c.rewarded);
    const auto* impression = Find(log, ev::ad_impression);
    ASSERT_NE(impression, nullptr);
    EXPECT_EQ((*impression)["params"][param::is_show], 1);
    EXPECT_EQ((*impression)["params"][param::ad_format], "rewarded_video");
    const auto* request = Find(log, ev::ad_request);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ((*request)["params"][param::is_load], 1);
    EXPECT_FALSE((*complete)["user_id"].get<std::string>().empty()) << "under the anonymous id";
}

// gtest builds the test names from the case names, so these may hold only letters, digits and
// underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Player, AdvertPanel,
                         ::testing::Values(Case{"WatchesToTheEnd", 3.1, true},
                                           Case{"LeavesEarly", 1.0, false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace glim
