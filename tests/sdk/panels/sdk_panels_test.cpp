/*
 * Puts the simulated SDK bundle's panels into a real engine and works them as a player would. A
 * test calls an SDK, runs frames so that the panel picks up the new state, then taps nodes by name
 * and checks the texts, the listener's records and the game's time scale. The parameterised tests
 * go through this twice, with screen files and with built-in panels, so a node name used there
 * must exist in both. The plain tests at the end cover the order of teardown and the loading of
 * the screen files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/player_taps.h"
#include "engine/text.h"
#include "engine/time.h"
#include "platform/log.h"
#include "platform/receipt_validator.h"
#include "sdk/ad_panel.h"
#include "sdk/sim_sdks.h"
#include "sdk/store_panel.h"

namespace {

namespace fs = std::filesystem;

// Counts only the two callbacks that tell a watched advert from one that was merely closed; the
// other events fall to the base class.
class Rewards : public plat::AdMediationListener {
  public:
    int rewarded = 0;
    int closed = 0;
    void OnRewardedRewarded(const std::string&, const plat::AdInfo&) override { ++rewarded; }
    void OnRewardedClosed(const plat::AdInfo&) override { ++closed; }
};

// Keeps whole products rather than ids, because the store test later validates the receipt inside
// the product.
class Purchases : public plat::StoreListener {
  public:
    std::vector<plat::Product> processed;
    std::vector<plat::PurchaseFailureReason> failed;
    void OnInitialized() override {}
    void OnInitializeFailed(plat::InitializationFailureReason, const std::string&) override {}
    plat::PurchaseProcessingResult ProcessPurchase(const plat::Product& p) override {
        processed.push_back(p);
        // Complete settles the purchase within the callback, so nothing is left pending for a
        // later confirmation.
        return plat::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const plat::Product&, plat::PurchaseFailureReason r) override {
        failed.push_back(r);
    }
};

// Run with the screen files and with the built-in panels: both must carry the same nodes.
class SdkPanels : public ::testing::TestWithParam<bool> {
  protected:
    // The comma expression clears the data folder before the bundle is built and then yields
    // settings_, so no report or saved state of an earlier test is picked up. The process id in
    // the folder's name keeps test processes running side by side apart.
    SdkPanels()
        : data_(fs::temp_directory_path() / ("glimmora_sdk_panels_" + std::to_string(::getpid()))),
          settings_(Settings()),
          sdks_((fs::remove_all(data_), settings_), data_, clock_) {
        // The time scale is global to the process, so a test that ended with time stopped would
        // otherwise freeze the next one.
        eng::Time::SetTimeScale(1.0f);
        // The parameter picks the source of the panels: true loads the screen files, false builds
        // them in code.
        sdks_.AttachPanels(engine_.persistentRoot(), GetParam());
        engine_.RunFrames(1);
    }
    ~SdkPanels() override { fs::remove_all(data_); }

    // The delays are short but not zero: an advert needs 0.1 s to start and 0.1 s to load, so it
    // is ready after about 0.2 s and the tests' RunFor(0.5) leaves room. The package id must equal
    // the one the store test gives to its receipt validator, and the price is the one its dialog
    // shows.
    static plat::Settings Settings() {
        return plat::Settings(nlohmann::json{
            {"package_id", "com.lumetra.glimmora"},
            {"ads",
             {{"sim", {{"init_delay", 0.1}, {"load_delay", 0.1}, {"rewarded_length", 2.0}}}}},
            {"consent", {{"region", "EEA"}}},
            {"store",
             {{"public_key", ""},
              {"sim",
               {{"connect_delay", 0.1},
                {"products",
                 {{"lumetra.hard.package.1", {{"price", 0.99}, {"title", "Gems"}}}}}}}}}});
    }

    eng::Node* Node(const std::string& name) { return engine_.Resolve(name); }
    bool Showing(const std::string& name) { return eng::test::Showing(engine_, name); }
    std::string TextOf(const std::string& name) { return eng::test::TextOf(engine_, name); }
    // A tap as the player (or a script) makes it: it must land on the node.
    void Tap(const std::string& name) { eng::test::Tap(engine_, name); }

    // Members are built in the order declared here, not in the order of the initialiser list. The
    // bundle's initialiser uses data_, settings_ and clock_, so all three must stay above sdks_.
    fs::path data_;
    plat::VirtualClock clock_;
    eng::Engine engine_;
    plat::Settings settings_;
    sdk::SimSdks sdks_;  // dies first: takes its panels out of the living engine
};

TEST_P(SdkPanels, RewardedAdvertCountsDownOnTopAndClosingEarlyGrantsNothing) {
    Rewards rewards;
    sdks_.ads.SetListener(&rewards);
    sdks_.ads.Init("key", {plat::AdUnit::RewardedVideo});
    // Must be set before the show for the time scale to drop to 0 below.
    sdks_.ads.SetPauseGame(true);
    engine_.RunFor(0.5);
    ASSERT_TRUE(sdks_.ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(Showing("adPanel"));

    sdks_.ads.ShowRewardedVideo("X_Cash");
    engine_.RunFrames(1);
    EXPECT_TRUE(Showing("adPanel"));
    EXPECT_EQ(TextOf("adCountdown"), "Reward in 2 s");
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "game time stands still";
    // With the time scale at 0, a countdown on game time would still read 2 s here; 2.0 s less 1.0
    // s of real time gives 1.
    engine_.RunFor(1.0);
    EXPECT_EQ(TextOf("adCountdown"), "Reward in 1 s") << "counts on real time";
    Tap("adCloseButton");
    EXPECT_FALSE(Showing("adPanel"));
    EXPECT_EQ(rewards.closed, 1);
    // Closed with about 1 s still to run, so the close is reported but no reward.
    EXPECT_EQ(rewards.rewarded, 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_P(SdkPanels, AdvertReportedOnceFromTheQualityFlagIsKeptWithTheAdvertsDetails) {
    sdks_.ads.Init("key", {plat::AdUnit::RewardedVideo});
    engine_.RunFor(0.5);
    sdks_.ads.ShowRewardedVideo("Change_Topic");
    engine_.RunFrames(1);
    EXPECT_FALSE(Showing("adQualityReport")) << "no flag before the companion is started";
    // The app key and user id given here come back in the saved report further down.
    sdks_.adQuality.Initialize({"1f6b3c9d2", "0c8e-user", false, plat::AdQualityLogLevel::Info});
    engine_.RunFrames(1);
    Tap("adQualityReport");
    ASSERT_TRUE(Showing("adQualityForm"));
    // Cancelling must not use up the advert's single report: the flag can be tapped again right
    // after.
    Tap("adQualityCancel");
    EXPECT_FALSE(Showing("adQualityForm"));
    Tap("adQualityReport");
    Tap("adQualityMisleading");
    EXPECT_FALSE(Showing("adQualityForm"));
    EXPECT_TRUE(Showing("adQualityThanks"));
    EXPECT_FALSE(Showing("adQualityReport")) << "one report per advert";
    EXPECT_TRUE(Showing("adPanel")) << "the advert plays on";

    // Reports are stored one JSON object to a line. The file is read while the bundle still lives,
    // so the report must have been written out by now. The cancelled form must have left no line,
    // which the second getline proves by failing.
    std::ifstream in(data_ / "simadquality" / "reports.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto report = nlohmann::json::parse(line);
    EXPECT_EQ(report["reason"], "Misleading");
    EXPECT_EQ(report["placement"], "Change_Topic");
    EXPECT_EQ(report["ad_unit"], "rewarded_video");
    EXPECT_EQ(report["user_id"], "0c8e-user");
    EXPECT_EQ(report["app_key"], "1f6b3c9d2");
    EXPECT_FALSE(std::getline(in, line)) << "exactly one report";

    Tap("adCloseButton");
    // Two seconds cover the 0.1 s load of the next advert and the time the thanks stay up.
    engine_.RunFor(2.0);
    EXPECT_FALSE(Showing("adQualityThanks"));
    sdks_.ads.ShowRewardedVideo("X_Cash");
    engine_.RunFrames(2);
    EXPECT_TRUE(Showing("adQualityReport")) << "the next advert can be reported again";
}

TEST_P(SdkPanels, BannerIsAStripAtTheBottom) {
    sdks_.ads.Init("key", {plat::AdUnit::Banner});
    engine_.RunFor(0.2);
    sdks_.ads.LoadBanner(plat::BannerSize::Banner, plat::BannerPosition::Bottom);
    engine_.RunFor(0.2);
    ASSERT_TRUE(Showing("adBanner"));
    // The y axis runs downwards: with a height of 100 the strip starts at about 1234 and ends at
    // the lower edge, 1334.
    const auto rect = Node("adBanner")->ScreenRect();
    EXPECT_NEAR(rect.h, 100.0f, 0.5f);
    EXPECT_NEAR(rect.y + rect.h, 1334.0f, 0.5f);
    sdks_.ads.HideBanner();
    engine_.RunFrames(1);
    EXPECT_FALSE(Showing("adBanner"));
}

TEST_P(SdkPanels, ConsentFormManagedByTaps) {
    // Stays unset until the form's callback has run, so the check below tells "finished without an
    // error" from "never called back".
    std::optional<std::string> result;
    sdks_.consent.RequestConsentInfoUpdate({}, [&](const auto&) {
        // The form is requested from inside the update's callback, since whether one is required
        // is known only once the update has finished.
        sdks_.consent.LoadAndShowConsentFormIfRequired(
            [&](const auto& e) { result = e ? e->message : ""; });
    });
    engine_.RunFrames(2);
    ASSERT_TRUE(Showing("consentAccept"));
    Tap("consentManage");
    EXPECT_FALSE(Showing("consentAccept"));
    EXPECT_EQ(TextOf("consentPersonalised"), "Personalised adverts: ON");
    Tap("consentPersonalised");
    EXPECT_EQ(TextOf("consentPersonalised"), "Personalised adverts: OFF");
    Tap("consentSave");
    engine_.RunFrames(1);
    EXPECT_FALSE(Showing("consentPanel"));
    EXPECT_EQ(result, std::optional<std::string>(""));
    // Turning personalised adverts off is still an answer: saving it allows adverts to be
    // requested.
    EXPECT_TRUE(sdks_.consent.CanRequestAds());
}

TEST_P(SdkPanels, StoreDialogBuysOrCancels) {
    Purchases purchases;
    sdks_.store.Initialize(&purchases, {{"lumetra.hard.package.1", plat::ProductType::Consumable}});
    engine_.RunFor(0.2);
    ASSERT_TRUE(sdks_.store.IsInitialized());

    sdks_.store.InitiatePurchase("lumetra.hard.package.1");
    engine_.RunFrames(1);
    EXPECT_EQ(TextOf("storePrice"), "$0.99");
    Tap("storeCancel");
    EXPECT_FALSE(Showing("storeDialog"));
    // Compares the whole list, so a second failure report for the same cancel would show up too.
    EXPECT_EQ(purchases.failed, std::vector{plat::PurchaseFailureReason::UserCancelled});

    // The same product again: a cancelled purchase must not block the next one.
    sdks_.store.InitiatePurchase("lumetra.hard.package.1");
    engine_.RunFrames(1);
    Tap("storeBuy");
    ASSERT_EQ(purchases.processed.size(), 1u);
    // The key comes from the bundle itself, so the receipt is checked against the key pair of the
    // store that issued it.
    const plat::ReceiptValidator validator(sdks_.StorePublicKey(), "com.lumetra.glimmora");
    EXPECT_TRUE(validator.Validate(purchases.processed[0].receipt, "lumetra.hard.package.1"));
}

// Bool() gives false and true; the lambda turns them into readable test name endings, such as
// BannerIsAStripAtTheBottom/Layout.
INSTANTIATE_TEST_SUITE_P(LayoutOrBuiltIn, SdkPanels, ::testing::Bool(), [](const auto& param_info) {
    return param_info.param ? "Layout" : "BuiltIn";
});

// Whichever goes first, the engine or the SDK bundle, an advert that stopped game time must
// not leave it stopped.
TEST(SdkPanelLifetime, AdvertTakenDownMidwayRestartsGameTime) {
    const fs::path data =
        fs::temp_directory_path() / ("glimmora_sdk_lifetime_" + std::to_string(::getpid()));
    for (const bool engine_first : {false, true}) {
        fs::remove_all(data);
        eng::Time::SetTimeScale(1.0f);
        plat::VirtualClock clock;
        // Both are held by pointer so that each round can choose which one dies first.
        auto engine = std::make_unique<eng::Engine>();
        auto sdks = std::make_unique<sdk::SimSdks>(
            plat::Settings(
                nlohmann::json{{"ads", {{"sim", {{"init_delay", 0.1}, {"load_delay", 0.1}}}}}}),
            data, clock);
        sdks->AttachPanels(engine->persistentRoot(), false);
        sdks->ads.Init("key", {plat::AdUnit::RewardedVideo});
        sdks->ads.SetPauseGame(true);
        engine->RunFor(0.5);
        ASSERT_TRUE(sdks->ads.IsRewardedVideoAvailable());
        sdks->ads.ShowRewardedVideo("X_Cash");
        engine->RunFrames(1);
        ASSERT_EQ(eng::Time::timeScale(), 0.0f);
        // The panel dies with the engine while the network lives on, so the network must have
        // dropped its advert by then instead of waiting for a close button that is gone.
        if (engine_first) {
            engine.reset();
            EXPECT_EQ(sdks->ads.Showing(), sdk::SimAdNetwork::FullScreen::None);
        }
        sdks.reset();
        EXPECT_EQ(eng::Time::timeScale(), 1.0f) << (engine_first ? "engine first" : "SDKs first");
    }
    fs::remove_all(data);
}

TEST(SdkPanelLayouts, ScreenFilesLoadWithoutComplaint) {
    plat::LogCapture log;
    plat::VirtualClock clock;
    eng::Engine engine;
    const fs::path data =
        fs::temp_directory_path() / ("glimmora_sdk_layouts_" + std::to_string(::getpid()));
    {
        // The inner scope ends the bundle before the engine goes and before its folder is deleted.
        sdk::SimSdks sdks(plat::Settings(nlohmann::json{{"store", {{"public_key", "x"}}}}), data,
                          clock);
        sdks.AttachPanels(engine.persistentRoot(), true);
        // Any logged line counts as a complaint, and the first one is printed on failure. A silent
        // log alone would not prove that the files were used, hence the layout nodes looked up
        // next.
        EXPECT_TRUE(log.Lines().empty()) << (log.Lines().empty() ? "" : log.Lines().front());
        EXPECT_NE(engine.Resolve("sdkAdvertLayout"), nullptr) << "the screen file was used";
        EXPECT_NE(engine.Resolve("sdkConsentLayout"), nullptr);
        EXPECT_NE(engine.Resolve("sdkAdQualityLayout"), nullptr);
        EXPECT_NE(engine.Resolve("sdkStoreLayout"), nullptr);
    }
    fs::remove_all(data);
}

TEST(SdkPanelLayouts, AnIncompleteScreenFileFallsBackToTheBuiltInPanel) {
    plat::LogCapture log;
    sdk::SimAdNetwork network{sdk::SimAdConfig{}};  // outlives the engine and its panel
    eng::Engine engine;
    // The store's screen has none of the advert's nodes.
    engine.persistentRoot()->CreateUIChild("ads")->AddComponent<sdk::AdPanel>(
        network, sdk::StorePanel::kLayout);
    // One log entry names the missing nodes together. The advert's close button then has to come
    // from the built-in panel, and storeBuy must be gone, so the unsuitable screen is not left in
    // the tree beside it.
    EXPECT_EQ(log.Count("missing node adPanel, adBody"), 1u);
    EXPECT_NE(engine.Resolve("adCloseButton"), nullptr);
    EXPECT_EQ(engine.Resolve("storeBuy"), nullptr);
}

}  // namespace
