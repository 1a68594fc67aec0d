/*
 * Drives the ad controller through a fake ad network on a simulated clock. A test sets preferences
 * and remote switches, starts the adverts, then plays the network's part by calling the registered
 * listener and reads the outcome from what the fakes recorded: shows, loads, analytics events,
 * attribution calls and music volume. Values that are read during the start, such as the stored
 * key or the banner switch, have to be set before StartAds or MakeControllers. Time moves through
 * Pass, so limits can be tested just before and right at the moment they are reached. The last
 * test needs no world and checks the placement texts alone.
 */
#include "services/ad_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/ad_placements.h"
#include "services/loading_ad_panel.h"
#include "services/services_test_support.h"
#include "services/tracking_names.h"
#include "state/hooks.h"
#include "state/load_data_controller.h"

namespace glim {
namespace {

using plat::FakeAdMediation;
using test::ParamNames;
using test::ParamText;

// Holds one world per test plus a record of how rewarded adverts ended. Tests that loop over cases
// call Reset again for a fresh start, so a reference taken from w() must not be kept across Reset.
class AdControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    // A new world: one engine exists at a time, so the old one goes first.
    void Reset() {
        world_.reset();
        world_ = std::make_unique<test::ServicesWorld>();
        // Interstitials are refused until the tutorial is done, so the flag is set here and a test
        // that wants that refusal clears it itself.
        w().fake.preferences.SetBool(pref::kIsTutDone, true);
        w().ads.rewarded_available = true;
        w().ads.interstitial_ready = true;
        // Reset also runs in the middle of a test, so the records are cleared along with the world
        // they describe.
        rewards = 0;
        results.clear();
    }
    test::ServicesWorld& w() { return *world_; }
    // Dereferences the fake's listener pointer, so a listener must be registered first. The tests
    // here call StartAds before they use it.
    plat::AdMediationListener& Network() { return *w().ads.listener; }
    // Shows a rewarded advert and records how it ended.
    void ShowRewarded(RewardedPlacementName placement = RewardedPlacementName::XCash) {
        // The state is X_Cash whatever placement is passed. The state's name is the text the
        // network sees, which is why callers look for "X_Cash" in rewarded_shows.
        w().ad->ShowRewardedAd(
            AdController::RewardedState::X_Cash, placement, [this] { ++rewards; },
            [this](RewardedAdResult r) { results.push_back(r); });
    }

    std::unique_ptr<test::ServicesWorld> world_;
    // Counts runs of the reward callback, so a reward paid twice shows as 2.
    int rewards = 0;
    // Gets one entry per result callback, so its size tells whether a caller was answered twice or
    // not at all.
    std::vector<RewardedAdResult> results;
};

TEST_F(AdControllerTest, StartsTheNetworkOneSecondAfterStartWithTheStoredKey) {
    w().fake.preferences.SetString(AdController::ADS_KEY, "a1b2c3d4e");
    w().MakeControllers();
    // The two steps bracket the one-second delay: nothing at 0.98 s, started by 1.02 s.
    w().Pass(0.98);
    EXPECT_EQ(w().ads.init_calls, 0);
    w().Pass(0.04);
    ASSERT_EQ(w().ads.init_calls, 1);
    EXPECT_EQ(w().ads.app_key, "a1b2c3d4e");
    EXPECT_EQ(w().ads.units.size(), 3u);
    // Validation is a separate step that follows the start by up to a second, so it must still be
    // outstanding here and done after the next Pass.
    EXPECT_EQ(w().ads.validate_calls, 0);
    w().Pass(1.0);
    EXPECT_EQ(w().ads.validate_calls, 1);
    EXPECT_TRUE(w().ads.pause_game);
    EXPECT_TRUE(w().remote->isInitAd);
}

TEST_F(AdControllerTest, WithoutAStoredKeyTheBuiltInKeyStartsTheNetworkOncePerRun) {
    w().MakeControllers();
    w().Pass(3.0);
    EXPECT_EQ(w().ads.app_key, "1f6b3c9d2");
    // A second controller (a later copy) neither takes the slot nor starts the network again.
    auto* copy = w().controllers->AddComponent<AdController>(w().fake.services);
    // Three seconds is well past the one-second start delay, so a start by the copy would have
    // raised init_calls to 2 by now.
    w().Pass(3.0);
    EXPECT_EQ(AdController::instance, w().ad);
    EXPECT_EQ(w().ads.init_calls, 1);
    (void)copy;
}

TEST_F(AdControllerTest, InitialisationLoadsWhatThePlayerMaySee) {
    // Each row gives the inputs first and the expected load counts last. A full-version player
    // loads neither kind even with both switches on, and each switch turns off its own kind only.
    struct Case {
        bool fullVersion;
        int activeInterstitial, activeBanner;
        int interstitialLoads, bannerLoads;
    };
    for (const Case c : {Case{false, 1, 1, 1, 1}, Case{true, 1, 1, 0, 0}, Case{false, 0, 1, 0, 1},
                         Case{false, 1, 0, 1, 0}}) {
        // The loads happen during the start, so each row needs a world that has not started yet.
        Reset();
        // Taken after Reset, because Reset destroys the world an earlier reference pointed to.
        auto& world = w();
        // The preference and both switches go in before StartAds, since the load decisions made
        // there depend on them.
        world.fake.preferences.SetBool(pref::kFullVersion, c.fullVersion);
        world.remote->activeInterstitial = c.activeInterstitial;
        world.remote->activeBanner = c.activeBanner;
        world.StartAds();
        EXPECT_EQ(world.ads.interstitial_loads, c.interstitialLoads) << c.fullVersion;
        EXPECT_EQ(world.ads.banner_loads, c.bannerLoads) << c.fullVersion;
        EXPECT_EQ(world.ads.banner_position, plat::BannerPosition::Bottom);
    }
}

TEST_F(AdControllerTest, FirstInterstitialComesThirtySecondsAfterStartToTheTick) {
    w().StartAds();  // two seconds of the thirty have passed
    // The pacing clock reads 92 after two seconds, so it began at 90. An interstitial is allowed
    // from 120, which leaves thirty seconds from the start for the first one.
    EXPECT_DOUBLE_EQ(w().ad->adsTime(), 92.0);
    // 92 plus 27.98 gives 119.98, one step of 0.02 short of the limit. The next Pass reaches 120
    // exactly, and that already counts as enough.
    w().Pass(27.98);
    EXPECT_FALSE(w().ad->InterstitialAdAvailable("Exit_Game"));
    w().Pass(0.02);
    EXPECT_DOUBLE_EQ(w().ad->adsTime(), 120.0);
    EXPECT_TRUE(w().ad->InterstitialAdAvailable("Exit_Game"));
    // A successful check also stores the placement it was asked about, so the check has an effect
    // beyond its answer.
    EXPECT_EQ(w().ad->interstitialPlacement, "Exit_Game");
}

TEST_F(AdControllerTest, InterstitialRefusedWhenNotReadyCappedOrBeforeTheTutorial) {
    w().StartAds();
    // Moves the pacing clock from 92 to 132, past the limit of 120, so the refusals below cannot
    // come from pacing.
    w().Pass(40.0);
    // The start has already loaded an interstitial, so the check compares with this count and not
    // with a fixed number.
    const int loadsBefore = w().ads.interstitial_loads;
    w().ads.interstitial_ready = false;
    EXPECT_FALSE(w().ad->InterstitialAdAvailable("Exit_Game"));
    EXPECT_EQ(w().ads.interstitial_loads, loadsBefore + 1) << "a missing advert is asked for";
    w().ads.interstitial_ready = true;
    // The cap belongs to one placement: Exit_Game is refused while Home_Screen still passes with
    // the same advert ready.
    w().ads.capped_placements = {"Exit_Game"};
    EXPECT_FALSE(w().ad->InterstitialAdAvailable("Exit_Game"));
    EXPECT_TRUE(w().ad->InterstitialAdAvailable("Home_Screen"));
    // Home_Screen passed just before, so the tutorial flag is the one thing that can turn the
    // answer.
    w().fake.preferences.SetBool(pref::kIsTutDone, false);
    EXPECT_FALSE(w().ad->InterstitialAdAvailable("Home_Screen"));
}

TEST_F(AdControllerTest, CallersCheckFullVersionAndTheRemoteSwitchBeforePacing) {
    w().StartAds();
    w().Pass(40.0);
    // CanShowInterstitial takes the game's own placement and translates it for the network:
    // BackHome becomes "Home_Screen". It succeeds first to show that pacing and readiness are in
    // order.
    EXPECT_TRUE(w().ad->CanShowInterstitial(InterstitialPlacementName::BackHome));
    EXPECT_EQ(w().ad->interstitialPlacement, "Home_Screen");
    w().remote->activeInterstitial = 0;
    EXPECT_FALSE(w().ad->CanShowInterstitial(InterstitialPlacementName::BackHome));
    // Switched back on so that the full-version flag alone explains the last refusal.
    w().remote->activeInterstitial = 1;
    w().fake.preferences.SetBool(pref::kFullVersion, true);
    EXPECT_FALSE(w().ad->CanShowInterstitial(InterstitialPlacementName::BackHome));
}

TEST_F(AdControllerTest, RewardWidensTheGapToTheNextInterstitial) {
    // The clock is held to at most 120 minus the configured gap of 10, that is 110. A reading of
    // 100 or 5 is already below that and stays, while 115 drops to 110. The wait that follows is
    // 120 minus the new reading: 20, 10 and 115 seconds.
    struct Case {
        double sinceLastInterstitial;
        double adsTimeAfter;
        double nextInterstitialAfter;
    };
    w().remote->time_between_reward_inter = 10;
    w().StartAds();
    for (const Case c :
         {Case{100.0, 100.0, 20.0}, Case{115.0, 110.0, 10.0}, Case{5.0, 5.0, 115.0}}) {
        // Overwrites the clock, which makes the rows independent without building a new world for
        // each.
        w().ad->SetAdsTime(c.sinceLastInterstitial);
        w().ad->IncreaseTimeInterAfterRewarded();
        EXPECT_DOUBLE_EQ(w().ad->adsTime(), c.adsTimeAfter) << c.sinceLastInterstitial;
        // Stops 0.02 s short of the limit. For the first row the clock reads 100 + 19.98 = 119.98,
        // and the next step brings it to 120.
        w().Pass(c.nextInterstitialAfter - 0.02);
        EXPECT_FALSE(w().ad->InterstitialAdAvailable("Exit_Game")) << c.sinceLastInterstitial;
        w().Pass(0.02);
        EXPECT_TRUE(w().ad->InterstitialAdAvailable("Exit_Game")) << c.sinceLastInterstitial;
    }
}

TEST_F(AdControllerTest, RewardRunsOnceWhenEarnedAndTheCallerHearsRewarded) {
    w().remote->time_between_reward_inter = 10;
    w().StartAds();
    // Starts from a known full volume, so both the silence during the advert and the return to 1
    // afterwards can be seen.
    w().sound->bgmSource.SetVolume(1.0f);
    ShowRewarded();
    ASSERT_EQ(w().ads.rewarded_shows, std::vector<std::string>{"X_Cash"});
    EXPECT_EQ(w().sound->bgmSource.volume(), 0.0f) << "music silent while the advert plays";
    EXPECT_TRUE(results.empty());
    const auto info = FakeAdMediation::Info(plat::kAdUnitRewardedVideo);
    Network().OnRewardedOpened(info);
    Network().OnRewardedRewarded("X_Cash", info);
    Network().OnRewardedRewarded("X_Cash", info);  // a network repeating itself pays nothing more
    // The reward is paid when the network reports it earned, before the advert closes, and two
    // reports still pay once.
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(w().ad->isReceiveReward);
    EXPECT_TRUE(results.empty()) << "over only when it closes";
    // Closing is what answers the caller. The reward has already arrived, so the result is
    // Rewarded and the report ends with "done" instead of "quit".
    Network().OnRewardedClosed(info);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(results, std::vector<RewardedAdResult>{RewardedAdResult::Rewarded});
    EXPECT_EQ(w().sound->bgmSource.volume(), 1.0f);
    EXPECT_EQ(ParamText(w().Last(ev::ad_complete), param::end_type), "done");
    // The repeated reward report is dropped from analytics as well, not just from the payout.
    EXPECT_EQ(w().fake.analytics.Count(ev::ad_reward_completed), 1);
    // A stray close later changes nothing.
    Network().OnRewardedClosed(info);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdControllerTest, EveryWayARewardedAdvertEndsWithoutItsRewardGrantsNothing) {
    using plat::AdMediationListener;
    struct Case {
        const char* what;
        bool available;
        // A plain function pointer, so the lambdas in the table may capture nothing and get the
        // listener as their argument. It is null in the row where no advert starts and there is
        // nothing to end.
        void (*end)(AdMediationListener&);
        RewardedAdResult result;
        const char* event;  // the report of the ending
    };
    const Case cases[] = {
        {"closed early", true,
         [](AdMediationListener& l) {
             l.OnRewardedOpened(FakeAdMediation::Info(plat::kAdUnitRewardedVideo));
             l.OnRewardedClosed(FakeAdMediation::Info(plat::kAdUnitRewardedVideo));
         },
         RewardedAdResult::ClosedEarly, ev::ad_complete},
        {"failed to show", true,
         [](AdMediationListener& l) {
             // No opened callback comes first here: the network refuses the show, and the caller
             // hears NotShown instead of ClosedEarly.
             l.OnRewardedShowFailed({520, "Show failed"},
                                    FakeAdMediation::Info(plat::kAdUnitRewardedVideo));
         },
         RewardedAdResult::NotShown, ev::ad_impression},
        {"none available", false, nullptr, RewardedAdResult::NotShown, nullptr},
    };
    for (const Case& c : cases) {
        Reset();
        auto& world = w();
        world.ads.rewarded_available = c.available;
        world.StartAds();
        // The panel lives in the scene of the current world, so it is created anew for each row,
        // and before the advert is asked for so that it can appear.
        auto* panel = LoadingAdPanel::Create(world.engine.sceneRoot());
        world.sound->bgmSource.SetVolume(1.0f);
        int given = 0;
        std::vector<RewardedAdResult> ended;
        world.ad->ShowRewardedAd(
            AdController::RewardedState::Change_Topic, RewardedPlacementName::ChangeTopic,
            [&] { ++given; }, [&](RewardedAdResult r) { ended.push_back(r); });
        // With an advert available the overlay stays up until the network reports an ending. With
        // none available the request never reaches the network and the caller has its answer
        // before ShowRewardedAd returns.
        if (c.end) {
            EXPECT_TRUE(panel->IsShowing()) << c.what;
            c.end(*world.ads.listener);
        } else {
            EXPECT_TRUE(world.ads.rewarded_shows.empty()) << c.what;
        }
        EXPECT_EQ(given, 0) << c.what;
        EXPECT_EQ(ended, std::vector<RewardedAdResult>{c.result}) << c.what;
        EXPECT_FALSE(panel->IsShowing()) << c.what;
        EXPECT_EQ(world.sound->bgmSource.volume(), 1.0f) << c.what << ": music back";
        // This compares addresses, not text, which works because the table holds the same
        // constants. The row with a null event matches neither branch and checks no report.
        if (c.event == ev::ad_complete) {
            EXPECT_EQ(ParamText(world.Last(ev::ad_complete), param::end_type), "quit");
        } else if (c.event == ev::ad_impression) {
            EXPECT_EQ(ParamText(world.Last(ev::ad_impression), param::is_show), "0");
        }
        // The next advert can be asked for at once.
        world.ads.rewarded_available = true;
        // The result callback is left out, so callers that only care about the reward may pass
        // three arguments.
        world.ad->ShowRewardedAd(AdController::RewardedState::Change_Topic,
                                 RewardedPlacementName::ChangeTopic, [&] { ++given; });
        EXPECT_FALSE(world.ads.rewarded_shows.empty()) << c.what;
    }
}

TEST_F(AdControllerTest, OverlayClosedByThePlayerBeforeTheAdvertOpenedEndsItNotShown) {
    w().StartAds();
    auto* panel = LoadingAdPanel::Create(w().engine.sceneRoot());
    ShowRewarded();
    // The close button appears after a delay of one second, so the overlay cannot be dismissed
    // before that.
    w().Pass(1.0);
    ASSERT_TRUE(panel->objCloseBtn->activeInHierarchy()) << "close button after one second";
    w().engine.input().Tap(panel->objCloseBtn->ScreenCentre());
    // The tap takes effect when a frame is run, so the panel can be checked only after this.
    w().engine.RunFrames(1);
    EXPECT_FALSE(panel->IsShowing());
    // The player closed the overlay before any opened callback, so the request counts as never
    // shown and ends at once, without waiting for the network.
    EXPECT_EQ(results, std::vector<RewardedAdResult>{RewardedAdResult::NotShown});
    // The advert turning up after all grants nothing to a caller that was told it is over.
    Network().OnRewardedRewarded("X_Cash", FakeAdMediation::Info(plat::kAdUnitRewardedVideo));
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdControllerTest, InterstitialSilencesMusicAndRestartsThePacingClock) {
    w().StartAds();
    w().Pass(40.0);
    auto* panel = LoadingAdPanel::Create(w().engine.sceneRoot());
    // Forty seconds put the pacing clock at 132, so this must pass. It also sets the placement for
    // the network: QuitMatch becomes "Exit_Game", the name expected in interstitial_shows below.
    ASSERT_TRUE(w().ad->CanShowInterstitial(InterstitialPlacementName::QuitMatch));
    panel->ShowPanel(InterstitialPlacementName::QuitMatch);
    EXPECT_FALSE(panel->objCloseBtn->activeSelf());
    // The overlay waits two seconds before it asks for the advert. At 1.98 s nothing has been
    // shown, and the next 0.02 s triggers the show.
    w().Pass(1.98);
    EXPECT_TRUE(w().ads.interstitial_shows.empty()) << "the overlay waits delayTime first";
    w().Pass(0.02);
    ASSERT_EQ(w().ads.interstitial_shows, std::vector<std::string>{"Exit_Game"});
    EXPECT_EQ(w().sound->bgmSource.volume(), 0.0f);
    // The clock had passed 130 by now, so a value near zero means that showing the advert
    // restarted it.
    EXPECT_LT(w().ad->adsTime(), 0.1);
    const auto info = FakeAdMediation::Info(plat::kAdUnitInterstitial);
    Network().OnInterstitialOpened(info);
    ASSERT_EQ(w().attribution.events.size(), 0u) << "the attribution switch is off";
    // These three seconds between opened and closed become the reported ad_duration of "3000", in
    // milliseconds.
    w().Pass(3.0);
    const int loads = w().ads.interstitial_loads;
    Network().OnInterstitialClosed(info);
    EXPECT_EQ(w().sound->bgmSource.volume(), 1.0f);
    // Closing restarts the clock a second time. Without that it would read about 3 here, and the
    // time spent watching would count towards the next gap.
    EXPECT_DOUBLE_EQ(w().ad->adsTime(), 0.0);
    // A replacement is requested as soon as the advert closes, so one can be ready when the next
    // gap is over.
    EXPECT_EQ(w().ads.interstitial_loads, loads + 1);
    EXPECT_FALSE(panel->IsShowing());
    const auto complete = w().Last(ev::ad_complete);
    // Reports use a different text from the network's: the same placement is "normal_quit_match"
    // here and "Exit_Game" there.
    EXPECT_EQ(ParamText(complete, param::placement), "normal_quit_match");
    EXPECT_EQ(ParamText(complete, param::ad_duration), "3000");
    EXPECT_EQ(ParamText(complete, param::end_type), "<none>");
}

TEST_F(AdControllerTest, InterstitialThatFailsToShowLeavesNothingSwitchedOff) {
    w().StartAds();
    w().Pass(40.0);
    auto* panel = LoadingAdPanel::Create(w().engine.sceneRoot());
    ASSERT_TRUE(w().ad->CanShowInterstitial(InterstitialPlacementName::SettingClose));
    panel->ShowPanel(InterstitialPlacementName::SettingClose);
    // Just past the overlay's two-second wait, so the advert has been asked for by the time the
    // network reports the failure.
    w().Pass(2.02);
    Network().OnInterstitialShowFailed({520, "Show failed"},
                                       FakeAdMediation::Info(plat::kAdUnitInterstitial));
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(w().sound->bgmSource.volume(), 1.0f);
    // A failed show is reported as an impression with is_show "0", under the same event name as a
    // successful one.
    EXPECT_EQ(ParamText(w().Last(ev::ad_impression), param::is_show), "0");
    EXPECT_EQ(ParamText(w().Last(ev::ad_impression), param::placement), "setting_close");
}

TEST_F(AdControllerTest, BannerFollowsFullVersionTheLoadingSceneAndTheRemoteSwitch) {
    w().StartAds();
    const auto info = FakeAdMediation::Info(plat::kAdUnitBanner);
    // The scene must be the loading scene before the banner arrives, because the arrival is the
    // moment at which it is hidden.
    w().EnterScene(kSceneLoading);
    Network().OnBannerLoaded(info);
    EXPECT_EQ(w().ads.banner_hides, 1) << "hidden while the loading scene shows";
    w().EnterScene(kSceneMainMenu);
    // An assertion rather than an expectation, so that the test stops here instead of calling an
    // empty slot on the next line.
    ASSERT_TRUE(Hooks::Get().showBanner) << "the first main menu shows it through its slot";
    Hooks::Get().showBanner();
    EXPECT_TRUE(w().ads.banner_displayed);
    w().remote->activeBanner = 0;
    // The fake's flag is cleared by hand, so that a banner displayed by either of the next two
    // calls would show up as true.
    w().ads.banner_displayed = false;
    w().ad->ShowBanner();
    w().ad->LoadBanner();
    EXPECT_FALSE(w().ads.banner_displayed);
    // The switch goes back on, so the full-version flag alone accounts for the banner being
    // destroyed and not shown below.
    w().remote->activeBanner = 1;
    w().fake.preferences.SetBool(pref::kFullVersion, true);
    Network().OnBannerLoaded(info);
    EXPECT_EQ(w().ads.banner_destroys, 1) << "a full-version player's banner goes as it arrives";
    w().ad->ShowBanner();
    EXPECT_FALSE(w().ads.banner_displayed);
}

TEST_F(AdControllerTest, RevenueBelowTheThresholdWaitsInTheCacheUntilItAddsUp) {
    w().StartAds();
    // With a limit of 0.01, two impressions of 0.004 make 0.008 and stay in the cache. The third
    // makes 0.012, which is sent as one sum and empties the cache.
    w().remote->value_exceeds = 0.01;
    // The revenue is optional because the network may deliver impression data without a figure, as
    // the last call does.
    auto impression = [&](std::optional<double> revenue) {
        Network().OnImpressionDataReady(
            {plat::kAdUnitBanner, "FakeNetwork", "fake_banner", "", revenue});
    };
    impression(0.004);
    impression(0.004);
    EXPECT_EQ(w().fake.analytics.Count(ev::Impression_Ads_Revenue), 0);
    // The sum is kept in preferences as a float, so it is compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(w().fake.preferences.GetFloat(AdController::kTroasCacheKey), 0.008, 1e-6);
    impression(0.004);
    ASSERT_EQ(w().fake.analytics.Count(ev::Impression_Ads_Revenue), 1);
    EXPECT_NEAR(std::stod(ParamText(w().Last(ev::Impression_Ads_Revenue), param::value)), 0.012,
                1e-6);
    // The cache goes to zero and does not keep the 0.002 above the limit, since the whole 0.012
    // has been reported.
    EXPECT_EQ(w().fake.preferences.GetFloat(AdController::kTroasCacheKey), 0.0f);
    impression(std::nullopt);  // no figure: nothing counted, nothing reported
    // Four impressions came in and three were reported: the one without a figure leaves no advert
    // report either.
    EXPECT_EQ(w().fake.analytics.Count(ev::ad_impression), 3);
    ASSERT_EQ(w().attribution.revenue.size(), 3u) << "revenue goes out whatever the switch says";
    EXPECT_EQ(w().attribution.revenue[0].source, AttributionManager::kRevenueSource);
    EXPECT_EQ(w().attribution.revenue[0].currency, "USD");
    // Attribution gets the amount of the single impression at once, with no threshold or summing.
    EXPECT_DOUBLE_EQ(w().attribution.revenue[0].revenue, 0.004);
}

TEST_F(AdControllerTest, RewardLoadedNoticeRunsOnceAndNotAfterItsScreenWent) {
    w().StartAds();
    int first = 0, second = 0;
    // The returned connection keeps the subscription alive, so it has to be stored for as long as
    // the notice is wanted.
    eng::Connection kept = AdController::OnRewardLoaded([&] { ++first; });
    {
        // Destroyed at the end of this block, which ends the subscription before any advert
        // becomes available.
        eng::Connection gone = AdController::OnRewardLoaded([&] { ++second; });
    }
    const auto info = FakeAdMediation::Info(plat::kAdUnitRewardedVideo);
    Network().OnRewardedAvailable(info);
    // A second advert becomes available, yet the count stays at 1 because a notice is used up by
    // its first run.
    Network().OnRewardedAvailable(info);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// Every advert step and the parameters its report carries, in order.
TEST_F(AdControllerTest, EveryAdvertStepReportsItsParameters) {
    w().StartAds();
    // The topic and item that the gameplay reports below are expected to name.
    w().game->currentTopic = "Paris Chic";
    w().game->currentItemID = "2648";
    const auto rewarded = FakeAdMediation::Info(plat::kAdUnitRewardedVideo, 0.012);
    const auto inter = FakeAdMediation::Info(plat::kAdUnitInterstitial, 0.006);
    const auto banner = FakeAdMediation::Info(plat::kAdUnitBanner, 0.0004);
    // The four parameters that open the report of an advert the network has described. Names are
    // compared as whole lists, so their order matters as well.
    const std::vector<std::string> adInfo = {param::ad_platform, param::ad_source,
                                             param::ad_unit_name, param::ad_format};
    auto with = [&](std::vector<std::string> extra) {
        auto names = adInfo;
        names.insert(names.end(), extra.begin(), extra.end());
        return names;
    };
    // The rows share one world and run in order, so a row may depend on the state left by those
    // above it. Moving, removing or inserting one can change what later rows report.
    struct Case {
        const char* what;
        std::function<void()> step;
        const char* event;
        std::vector<std::string> names;
        std::vector<std::pair<const char*, std::string>> values;
    };
    auto& net = Network();
    const std::vector<Case> cases = {
        {"rewarded ready",
         [&] { net.OnRewardedAvailable(rewarded); },
         ev::ad_request,
         with({param::is_load, param::load_time}),
         {{param::is_load, "1"}, {param::load_time, "0"}, {param::ad_format, "rewarded_video"}}},
        {"interstitial ready 1.5 s after its load request",
         [&] {
             // Asking while no advert is ready requests a load, and the load time is counted from
             // there. The 1.5 s that pass before the advert is ready give "1500".
             w().ad->InterstitialAdAvailable("Exit_Game");
             w().ads.interstitial_ready = false;
             w().ad->InterstitialAdAvailable("Exit_Game");
             w().Pass(1.5);
             net.OnInterstitialReady(inter);
         },
         ev::ad_request,
         with({param::is_load, param::load_time}),
         {{param::load_time, "1500"}, {param::ad_source, "FakeNetwork"}}},
        {"banner load failed",
         [&] {
             // A load failure brings an error but no advert details, so the report has just the
             // format and platform, without source or unit name.
             net.OnBannerLoadFailed({509, "No fill"});
         },
         ev::ad_request,
         {param::ad_format, param::ad_platform, param::is_load, param::load_time},
         {{param::ad_format, "banner"}, {param::is_load, "0"}}},
        {"rewarded load failed",
         [&] {
             net.OnRewardedLoadFailed({509, "No fill"});
         },
         ev::ad_request,
         {param::ad_format, param::ad_platform, param::is_load, param::load_time},
         {{param::ad_format, "rewarded_video"}, {param::load_time, "0"}}},
        {"hire advert in a match shown",
         [&] {
             // In the gameplay scene the reports name both topic and item. This row starts the
             // hire advert that the next three rows click, reward and close.
             w().EnterScene(kSceneGamePlay);
             // The state gives the network its text, "Normal_Hire_Item", while the placement gives
             // the reports theirs, "hire_item_normal".
             w().ad->ShowRewardedAd(AdController::RewardedState::Normal_Hire_Item,
                                    RewardedPlacementName::HireItem, [] {});
             net.OnImpressionDataReady({plat::kAdUnitRewardedVideo, "FakeNetwork", "fake_instance",
                                        "Normal_Hire_Item", 0.012});
         },
         ev::ad_impression,
         with({param::is_show, param::currency, param::value, param::placement, param::topic_value,
               param::item}),
         {{param::placement, "hire_item_normal"},
          {param::topic_value, "Paris Chic"},
          {param::item, "2648"},
          {param::value, "0.012"},
          {param::currency, "USD"}}},
        {"hire advert clicked",
         [&] { net.OnRewardedClicked("Normal_Hire_Item", rewarded); },
         ev::ad_user_click,
         with({param::placement, param::topic_value, param::item}),
         {}},
        {"hire advert rewarded",
         [&] { net.OnRewardedRewarded("Normal_Hire_Item", rewarded); },
         ev::ad_reward_completed,
         with({param::currency, param::value, param::placement, param::topic_value, param::item}),
         {{param::value, "0.012"}}},
        {"hire advert closed after 15 s",
         [&] {
             // No simulated time passes between the show and this point, so the duration is
             // exactly 15000 ms. The reward in the row above makes the end type "done".
             w().Pass(15.0);
             net.OnRewardedClosed(rewarded);
         },
         ev::ad_complete,
         with({param::placement, param::topic_value, param::item, param::ad_duration,
               param::end_type}),
         {{param::ad_duration, "15000"}, {param::end_type, "done"}}},
        {"topic advert at home: topic named, no item",
         [&] {
             // Away from the match the item is dropped from the report, while the topic stays
             // because this placement concerns a topic.
             w().EnterScene(kSceneMainMenu);
             w().ad->ShowRewardedAd(AdController::RewardedState::Change_Topic,
                                    RewardedPlacementName::ChangeTopic, [] {});
             net.OnRewardedShowFailed({520, "Show failed"}, rewarded);
         },
         ev::ad_impression,
         with(
             {param::is_show, param::currency, param::value, param::placement, param::topic_value}),
         {{param::is_show, "0"}, {param::placement, "change_topic"}}},
        {"not-enough-cash join advert rewarded names the topic, its other reports do not",
         [&] {
             // The click comes before the reward in the same step. This row checks the reward
             // report, and the next row has an empty step because it reads the click sent here.
             w().ad->ShowRewardedAd(AdController::RewardedState::Popup_Free_Cash,
                                    RewardedPlacementName::NotEnoughCashJoinEvent, [] {});
             net.OnRewardedClicked("Popup_Free_Cash", rewarded);
             net.OnRewardedRewarded("Popup_Free_Cash", rewarded);
         },
         ev::ad_reward_completed,
         with({param::currency, param::value, param::placement, param::topic_value}),
         {{param::placement, "not_enough_cash_join_event"}}},
        {"...and its click does not", [] {}, ev::ad_user_click, with({param::placement}), {}},
        {"banner clicked",
         [&] { net.OnBannerClicked(banner); },
         ev::ad_user_click,
         adInfo,
         {{param::ad_format, "banner"}}},
        {"back-home interstitial clicked at home names the topic",
         [&] {
             // The placement is set directly, which spares showing the advert first: the click
             // report takes its placement from this member.
             w().ad->interstitialPlacementName = InterstitialPlacementName::BackHome;
             net.OnInterstitialClicked(inter);
         },
         ev::ad_user_click,
         with({param::placement, param::topic_value}),
         {{param::placement, "normal_back_home"}}},
        {"settings interstitial closed at home: placement only",
         [&] {
             // This placement is not tied to a topic, so at home the report keeps just the
             // placement and the duration.
             w().ad->interstitialPlacementName = InterstitialPlacementName::SettingClose;
             net.OnInterstitialClosed(inter);
         },
         ev::ad_complete,
         with({param::placement, param::ad_duration}),
         {{param::placement, "setting_close"}}},
    };
    for (const Case& c : cases) {
        c.step();
        // Takes the newest event of that name, so other events sent by the same step do not get in
        // the way.
        const auto event = w().Last(c.event);
        EXPECT_EQ(ParamNames(event), c.names) << c.what;
        for (const auto& [name, value] : c.values) {
            EXPECT_EQ(ParamText(event, name), value) << c.what << ": " << name;
        }
        EXPECT_EQ(ParamText(event, param::ad_platform), AdController::kAdPlatform) << c.what;
    }
}

TEST_F(AdControllerTest, SubmitInterstitialNamesTheWornItemOfEveryTaskCategory) {
    test::FakeServices loaderServices;
    // The loader is not handed to the ad controller, yet the filter types of its task decide which
    // type parameters the report contains.
    LoadDataController loader(loaderServices.services);
    loader.task.filter_types = {1, 2, 3};
    // Returns 100 for type 1 and 300 for type 3. Type 2 gets 0, which means nothing is worn, and
    // the report leaves that type out instead of sending a zero.
    Hooks::Get().selectedItemOfType = [](int type) { return type == 2 ? 0 : type * 100; };
    w().StartAds();
    w().EnterScene(kSceneGamePlay);
    w().ad->interstitialPlacementName = InterstitialPlacementName::SubmitItem;
    Network().OnInterstitialClicked(FakeAdMediation::Info(plat::kAdUnitInterstitial));
    // The hooks are reached through a static getter and not through the world, so the slot is
    // emptied by hand. The report has already been sent, so this does not affect the checks.
    Hooks::Get().selectedItemOfType = nullptr;
    const auto event = w().Last(ev::ad_user_click);
    EXPECT_EQ(ParamText(event, "type_1"), "100");
    EXPECT_EQ(ParamText(event, "type_2"), "<none>") << "nothing worn there";
    EXPECT_EQ(ParamText(event, "type_3"), "300");
    EXPECT_EQ(ParamText(event, param::placement), "normal_submit_item");
}

TEST_F(AdControllerTest, RewardedOpeningCountsTheFirstDayAndTellsAttribution) {
    // Set before the start, because the session event is sent during it and would otherwise be
    // missing from the token list below.
    w().remote->sendAttributionEvent = true;
    w().StartAds();
    // Makes the current moment the time of first joining, so the advert opened below falls on the
    // player's first day.
    w().fake.preferences.SetInt(LogTrackingEvent::kFirstTimeJoinGameKey,
                                static_cast<int>(w().fake.clock.UtcUnixTime()));
    ShowRewarded();
    Network().OnRewardedOpened(FakeAdMediation::Info(plat::kAdUnitRewardedVideo));
    EXPECT_EQ(w().fake.preferences.GetInt(LogTrackingEvent::kD0AdRewardKey), 1);
    EXPECT_EQ(w().fake.analytics.Count(ev::d0_ad_reward_1imps), 1);
    // The session at start, the milestone (no token in the list), the advert view.
    ASSERT_EQ(w().attribution.Tokens(), (std::vector<std::string>{"ss0001", "", "ar0001"}));
    // Attribution gets the network's text for the placement, "X_Cash", and not the
    // "normal_x3_cash" used in the analytics reports.
    EXPECT_EQ(w().attribution.events.back().partner_params,
              (plat::AttributionParams{{param::placement, "X_Cash"}}));
}

TEST(AdPlacements, TextsFollowTheMatchMode) {
    struct Case {
        RewardedPlacementName placement;
        const char* event;
        const char* normal;
    };
    using P = RewardedPlacementName;
    // The second argument selects the event text when true and the normal one when false. Some
    // placements read the same in both modes, and value 22 gives the text "null", not a null
    // pointer, so the result can be used as a string.
    for (const Case c : {Case{P::HireItem, "hire_item_event", "hire_item_normal"},
                         Case{P::XCash, "event_x3_cash", "normal_x3_cash"},
                         Case{P::ChangeTopic, "change_topic", "change_topic"},
                         Case{P::UnlockAvatar, "unlock_avatar", "unlock_avatar"},
                         Case{static_cast<P>(22), "null", "null"}}) {
        EXPECT_STREQ(RewardedPlacementText(c.placement, true), c.event);
        EXPECT_STREQ(RewardedPlacementText(c.placement, false), c.normal);
    }
    using I = InterstitialPlacementName;
    EXPECT_STREQ(InterstitialPlacementText(I::ShopGameplayClose, true), "event_shop_close");
    EXPECT_STREQ(InterstitialPlacementText(I::EventListClose, false), "event_list_close");
    EXPECT_STREQ(InterstitialPlacementText(I::StartGame, false), "null");
    // The text for the network comes from a separate mapping and needs no match mode. It can
    // differ completely from the report text.
    EXPECT_STREQ(InterstitialMediationPlacement(I::AvatarClose), "Settings");
    EXPECT_STREQ(InterstitialMediationPlacement(I::ChangeType), "Category_click");
    // The state names are matched letter by letter, odd spelling and case included, because they
    // are sent to the network as placements.
    EXPECT_STREQ(RewardedStateName(RewardedState::Unlocl_Event), "Unlocl_Event");
    EXPECT_STREQ(RewardedStateName(RewardedState::unlock_next_avatar), "unlock_next_avatar");
}

}  // namespace
}  // namespace glim
