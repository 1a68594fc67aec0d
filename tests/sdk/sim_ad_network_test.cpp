/*
 * Checks the simulated advert network on its own, with no engine or panels: time passes only
 * through Update. The recorder turns callbacks into short strings, so a test can compare both
 * which events came and in what order. Events are queued and handed out by Update, which is why
 * tests call Update(0.0) after a show or close: it delivers them without letting time pass. Most
 * tests begin from a started network with a rewarded advert ready, while interstitials and banners
 * have to be loaded explicitly.
 */
#include "sdk/sim_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every event as one line: "name unit network instance revenue|-".
class Recorder : public plat::AdMediationListener {
  public:
    // The two lists run in parallel: infos[i] holds the details of events[i], so each callback
    // must append to both.
    std::vector<std::string> events;
    std::vector<plat::AdInfo> infos;

    void Add(const std::string& name, const plat::AdInfo& info) {
        events.push_back(name);
        infos.push_back(info);
    }
    void OnInitializationCompleted() override {
        events.push_back("init");
        // This callback carries no details; the empty entry keeps the two lists in step.
        infos.emplace_back();
    }
    void OnRewardedOpened(const plat::AdInfo& i) override { Add("rv_opened", i); }
    void OnRewardedClosed(const plat::AdInfo& i) override { Add("rv_closed", i); }
    void OnRewardedLoadFailed(const plat::AdError&) override { Add("rv_load_failed", {}); }
    void OnRewardedAvailable(const plat::AdInfo& i) override { Add("rv_available", i); }
    void OnRewardedUnavailable() override { Add("rv_unavailable", {}); }
    // The error code becomes part of the name, as in "rv_show_failed:509", so a plain string
    // comparison checks it as well.
    void OnRewardedShowFailed(const plat::AdError& e, const plat::AdInfo& i) override {
        Add("rv_show_failed:" + std::to_string(e.code), i);
    }
    void OnRewardedRewarded(const std::string& p, const plat::AdInfo& i) override {
        Add("rv_rewarded:" + p, i);
    }
    void OnInterstitialReady(const plat::AdInfo& i) override { Add("is_ready", i); }
    void OnInterstitialLoadFailed(const plat::AdError&) override { Add("is_load_failed", {}); }
    void OnInterstitialOpened(const plat::AdInfo& i) override { Add("is_opened", i); }
    void OnInterstitialShown(const plat::AdInfo& i) override { Add("is_shown", i); }
    void OnInterstitialShowFailed(const plat::AdError& e, const plat::AdInfo& i) override {
        Add("is_show_failed:" + std::to_string(e.code), i);
    }
    void OnInterstitialClosed(const plat::AdInfo& i) override { Add("is_closed", i); }
    void OnBannerLoaded(const plat::AdInfo& i) override { Add("bn_loaded", i); }
    void OnBannerLoadFailed(const plat::AdError&) override { Add("bn_load_failed", {}); }
    void OnBannerClicked(const plat::AdInfo& i) override { Add("bn_clicked", i); }
    // Impression data has its own type and is repacked as AdInfo, which lets tests check its unit
    // and revenue like those of any other event. With no placement the name ends at the colon.
    void OnImpressionDataReady(const plat::ImpressionData& d) override {
        Add("impression:" + d.placement,
            plat::AdInfo{d.ad_unit, d.ad_network, d.instance_name, d.revenue});
    }

    // The events so far, forgotten afterwards.
    std::vector<std::string> Take() {
        // Copied before clearing, since the caller gets the events by value and the next Take must
        // start from nothing.
        auto out = events;
        events.clear();
        infos.clear();
        return out;
    }
};

// The first rewarded advert is available after 0.5 s of starting and 1.0 s of loading, 1.5 s in
// all. The tests' waits are fitted to these numbers: 2.0 s for a start, 1.1 s for one load.
// Changing a delay here means checking those waits.
sdk::SimAdConfig FastConfig() {
    sdk::SimAdConfig c;
    c.init_delay = 0.5;
    c.load_delay = 1.0;
    c.rewarded_length = 3.0;
    c.interstitial_length = 2.0;
    c.revenue = {{plat::kAdUnitRewardedVideo, 0.02}};  // interstitials and banners report none
    return c;
}

const std::vector<plat::AdUnit> kUnits = {plat::AdUnit::RewardedVideo, plat::AdUnit::Interstitial,
                                          plat::AdUnit::Banner};

void Advance(sdk::SimAdNetwork& net, double seconds) {
    // Steps of 0.1 s, rounded up to whole steps. The small margin absorbs rounding: ten additions
    // of 0.1 come to just under 1.0, and without it Advance(net, 1.0) would take an eleventh step.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) net.Update(0.1);
}

// A started network with a rewarded advert available and its start-up events forgotten.
struct Started {
    explicit Started(sdk::SimAdConfig config = FastConfig()) : net(std::move(config)) {
        net.SetListener(&rec);
        net.Init("app-key", kUnits);
        // Longer than the 1.5 s that starting and loading take with FastConfig. A config with
        // slower delays would leave the network without its advert.
        Advance(net, 2.0);
        rec.Take();
    }
    // Declared before the network, which keeps a pointer to it, so that the recorder is destroyed
    // last.
    Recorder rec;
    sdk::SimAdNetwork net;
};

TEST(SimAdNetwork, StartsThenMakesARewardedAdvertAvailableWithItsDetails) {
    Recorder rec;
    sdk::SimAdNetwork net(FastConfig());
    net.SetListener(&rec);
    net.Init("app-key", kUnits);
    EXPECT_FALSE(net.IsRewardedVideoAvailable());
    Advance(net, 2.0);
    // All three units were started, yet only the rewarded advert loads by itself: no interstitial
    // or banner event may appear. The outer parentheses keep the macro from splitting the list at
    // its commas.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"init", "rv_available"}));
    EXPECT_TRUE(net.IsRewardedVideoAvailable());
    // Entry 0 belongs to "init" and has no details; entry 1 is that of "rv_available".
    const auto& info = rec.infos[1];
    EXPECT_EQ(info.ad_unit, "rewarded_video");
    EXPECT_EQ(info.ad_network, "GlimmoraSim");
    EXPECT_FALSE(info.instance_name.empty());
    ASSERT_TRUE(info.revenue.has_value());
    EXPECT_DOUBLE_EQ(*info.revenue, 0.02);
}

TEST(SimAdNetwork, WithoutKeyOrWhenStartFailsNoAdvertEverComes) {
    for (const bool no_key : {true, false}) {
        auto config = FastConfig();
        // Each round has exactly one cause: either the key is missing and starting would work, or
        // the key is there and starting fails.
        config.init_fails = !no_key;
        Recorder rec;
        sdk::SimAdNetwork net(config);
        net.SetListener(&rec);
        net.Init(no_key ? "" : "app-key", kUnits);
        // Twenty times the 1.5 s a normal start needs, so a late retry would be noticed too.
        Advance(net, 30.0);
        EXPECT_TRUE(rec.events.empty()) << no_key;
        EXPECT_FALSE(net.IsRewardedVideoAvailable());
    }
}

TEST(SimAdNetwork, RewardedAdvertGrantsOnlyWhenWatchedToTheEnd) {
    struct Case {
        double watch;
        std::vector<std::string> expected;
    };
    // The advert lasts 3.0 s. Watching 3.5 s passes its end and earns the reward, which comes
    // before the close; watching 1.0 s gives the same events without the reward.
    const Case cases[] = {
        {3.5,
         {"rv_unavailable", "rv_opened", "impression:X_Cash", "rv_rewarded:X_Cash", "rv_closed"}},
        {1.0, {"rv_unavailable", "rv_opened", "impression:X_Cash", "rv_closed"}},
    };
    for (const auto& c : cases) {
        Started s;
        s.net.ShowRewardedVideo("X_Cash");
        EXPECT_TRUE(s.rec.events.empty()) << "events wait for the next frame";
        // The state changes within the call itself, although its events are still waiting.
        EXPECT_EQ(s.net.Showing(), sdk::SimAdNetwork::FullScreen::Rewarded);
        Advance(s.net, c.watch);
        // Gives 0 for 3.5 s watched and 2.0 for 1.0 s. The tolerance allows for one 0.1 s step
        // more or less.
        EXPECT_NEAR(s.net.RemainingSeconds(), std::max(0.0, 3.0 - c.watch), 0.11);
        s.net.CloseAdvert();
        s.net.Update(0.0);
        EXPECT_EQ(s.rec.Take(), c.expected) << "watched " << c.watch;
        EXPECT_EQ(s.net.Showing(), sdk::SimAdNetwork::FullScreen::None);
        // Just over the 1.0 s load delay, counted from the close.
        Advance(s.net, 1.1);
        EXPECT_TRUE(s.net.IsRewardedVideoAvailable()) << "the next advert loads after close";
    }
}

TEST(SimAdNetwork, ShowFailuresReportFailedToShow) {
    struct Case {
        const char* name;
        bool fill;
        bool show_fails;
        int code;
    };
    // Two different failures: in the first no advert was ever loaded, in the second one is loaded
    // but fails when shown. Each has its own code, the same for both advert types.
    const Case cases[] = {{"no fill", false, false, 509}, {"show fails", true, true, 520}};
    for (const auto& c : cases) {
        auto config = FastConfig();
        config.rewarded_fill = c.fill;
        config.rewarded_show_fails = c.show_fails;
        config.interstitial_fill = c.fill;
        config.interstitial_show_fails = c.show_fails;
        Started s(config);
        s.net.LoadInterstitial();
        Advance(s.net, 1.1);
        // Drops the events of loading, so that what is taken below comes from the two shows.
        s.rec.Take();
        s.net.ShowRewardedVideo("More_Spin");
        s.net.ShowInterstitial("Exit_Game");
        s.net.Update(0.0);
        const auto events = s.rec.Take();
        const std::string code = std::to_string(c.code);
        // Looks for the failure line only, so other events may accompany it without failing the
        // test.
        EXPECT_NE(std::find(events.begin(), events.end(), "rv_show_failed:" + code), events.end())
            << c.name;
        EXPECT_NE(std::find(events.begin(), events.end(), "is_show_failed:" + code), events.end())
            << c.name;
        EXPECT_EQ(s.net.Showing(), sdk::SimAdNetwork::FullScreen::None) << c.name;
    }
}

TEST(SimAdNetwork, InterstitialPlacementCapHoldsForItsWindowOnly) {
    auto config = FastConfig();
    config.placement_caps = {{"Submit_Item", 1}};
    config.cap_window = 60.0;
    Started s(config);
    // Loads, shows and closes one interstitial and returns only the events of the show. Each call
    // loads again because a successful show uses up the advert.
    auto show_once = [&](const std::string& placement) {
        s.net.LoadInterstitial();
        Advance(s.net, 1.1);
        EXPECT_TRUE(s.net.IsInterstitialReady());
        s.rec.Take();
        s.net.ShowInterstitial(placement);
        s.net.CloseAdvert();
        s.net.Update(0.0);
        return s.rec.Take();
    };
    EXPECT_FALSE(s.net.IsInterstitialPlacementCapped("Submit_Item"));
    EXPECT_EQ(
        show_once("Submit_Item"),
        (std::vector<std::string>{"is_opened", "is_shown", "impression:Submit_Item", "is_closed"}));
    EXPECT_TRUE(s.net.IsInterstitialPlacementCapped("Submit_Item"));
    EXPECT_FALSE(s.net.IsInterstitialPlacementCapped("Home_Screen"));
    // The refused show opens nothing, so the CloseAdvert that follows it in show_once must not
    // report a close.
    EXPECT_EQ(show_once("Submit_Item"), (std::vector<std::string>{"is_show_failed:524"}));
    EXPECT_TRUE(s.net.IsInterstitialReady()) << "a capped show keeps the loaded advert";
    // The cap counts from the first show. The 1.1 s load of the second try plus these 60 s make
    // 61.1 s, just past the 60 s window.
    Advance(s.net, 60.0);
    EXPECT_FALSE(s.net.IsInterstitialPlacementCapped("Submit_Item"));
}

TEST(SimAdNetwork, InterstitialWithoutRevenueReportsItAbsent) {
    Started s;
    s.net.LoadInterstitial();
    Advance(s.net, 1.1);
    s.net.ShowInterstitial("Home_Screen");
    s.net.Update(0.0);
    // Without this check the loop would pass on an empty list.
    ASSERT_FALSE(s.rec.infos.empty());
    for (const auto& info : s.rec.infos) {
        EXPECT_EQ(info.ad_unit, "interstitial");
        // FastConfig lists revenue for rewarded adverts only. A missing figure must stay absent
        // and not become 0, which would read as a real amount.
        EXPECT_FALSE(info.revenue.has_value());
    }
}

TEST(SimAdNetwork, BannerLifecycle) {
    Started s;
    EXPECT_FALSE(s.net.BannerVisible());
    s.net.LoadBanner(plat::BannerSize::Banner, plat::BannerPosition::Bottom);
    EXPECT_FALSE(s.net.BannerVisible()) << "not before it has loaded";
    Advance(s.net, 1.1);
    // The banner was loaded without a placement, so nothing follows the colon.
    EXPECT_EQ(s.rec.Take(), (std::vector<std::string>{"bn_loaded", "impression:"}));
    EXPECT_TRUE(s.net.BannerVisible());
    EXPECT_EQ(s.net.BannerPlacement(), plat::BannerPosition::Bottom);
    s.net.HideBanner();
    EXPECT_FALSE(s.net.BannerVisible());
    // This tap falls on the hidden banner and the one after DisplayBanner on a visible one; only
    // the second may be recorded. The list compared below also shows that hiding, displaying and
    // destroying send no events.
    s.net.ClickBanner();
    s.net.DisplayBanner();
    EXPECT_TRUE(s.net.BannerVisible());
    s.net.ClickBanner();
    s.net.DestroyBanner();
    EXPECT_FALSE(s.net.BannerVisible());
    // The click is delivered although the banner has been destroyed in the meantime.
    s.net.Update(0.0);
    EXPECT_EQ(s.rec.Take(), (std::vector<std::string>{"bn_clicked"}))
        << "a hidden banner takes no taps";

    auto config = FastConfig();
    config.banner_fill = false;
    Started empty(config);
    empty.net.LoadBanner(plat::BannerSize::Banner, plat::BannerPosition::Bottom);
    Advance(empty.net, 1.1);
    EXPECT_EQ(empty.rec.Take(), (std::vector<std::string>{"bn_load_failed"}));
    EXPECT_FALSE(empty.net.BannerVisible());
}

TEST(SimAdNetwork, PauseOptionStopsGameTimeWhileAnAdvertShows) {
    for (const bool option : {true, false}) {
        Started s;
        std::vector<bool> calls;
        s.net.SetGamePauseHandler([&](bool paused) { calls.push_back(paused); });
        s.net.SetPauseGame(option);
        s.net.ShowRewardedVideo("Open_Gift");
        Advance(s.net, 1.0);
        s.net.CloseAdvert();
        // No Update runs after CloseAdvert, so the handler must be called directly and not queued
        // like the listener's events. With the option off it is not called at all.
        EXPECT_EQ(calls, (option ? std::vector<bool>{true, false} : std::vector<bool>{})) << option;
    }
}

TEST(SimAdNetwork, ApplicationPauseFreezesTheCountdown) {
    Started s;
    s.net.ShowRewardedVideo("X_Cash");
    s.net.OnApplicationPause(true);
    // More than three times the advert's length, yet the countdown may not move; the tight
    // tolerance below would catch even a single step.
    Advance(s.net, 10.0);
    EXPECT_NEAR(s.net.RemainingSeconds(), 3.0, 1e-9);
    s.net.OnApplicationPause(false);
    Advance(s.net, 1.0);
    EXPECT_NEAR(s.net.RemainingSeconds(), 2.0, 0.11);
}

TEST(SimAdNetwork, SettingsSectionOverridesDefaults) {
    // Covers a plain override, a value of the wrong type, a null and nested tables in one section.
    const auto config = sdk::SimAdConfig::FromJson(nlohmann::json::parse(R"({
        "rewarded_fill": false, "load_delay": 0.25, "rewarded_length": "long",
        "revenue": {"banner": null, "interstitial": 0.5},
        "placement_caps": {"Submit_Item": 3}})"));
    EXPECT_FALSE(config.rewarded_fill);
    EXPECT_DOUBLE_EQ(config.load_delay, 0.25);
    // Compared with a default-built config and not with a number, so the default can change
    // without touching this test.
    EXPECT_DOUBLE_EQ(config.rewarded_length, sdk::SimAdConfig{}.rewarded_length) << "mistyped";
    // A null revenue leaves the entry out altogether, so a lookup finds nothing instead of 0.
    EXPECT_EQ(config.revenue.count("banner"), 0u);
    EXPECT_DOUBLE_EQ(config.revenue.at("interstitial"), 0.5);
    EXPECT_EQ(config.placement_caps.at("Submit_Item"), 3);
}

}  // namespace
