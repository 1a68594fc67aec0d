// The three daily panels over the real engine and their layouts, driven by taps on their named
// nodes as a player (or a script) makes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "daily_test_support.h"
#include "engine/button.h"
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
#include "progression/daily_login_controller.h"
#include "progression/daily_mission_controller.h"
#include "progression/daily_mission_counters.h"
#include "progression/popup_daily_login.h"
#include "progression/popup_daily_spin.h"
#include "services/ad_controller.h"
#include "services/loading_ad_panel.h"

namespace glim {
namespace {

using test::kMorning;

// Every test begins on a home visit with the tutorial done and server time known, so the login
// calendar opens by itself and a test of another panel has to close it first. The tests move the
// panels' animations along with engine.RunFrames and RunFor, then check nodes, preferences and
// balances.
struct DailyScreens : ::testing::Test {
    ~DailyScreens() override {
        // Members are destroyed in reverse order, so network goes before engine. The advert host
        // hangs under the persistent root, outside the scene, and its controller was given that
        // network; destroying the host and flushing here ends the controller while everything it
        // was given still exists.
        if (advertHost != nullptr) advertHost->Destroy();
        engine.FlushDestroyed();
    }
    DailyScreens() {
        eng::Time::SetTimeScale(1.0f);
        // Preferences, remote values and server time are set before the scene loads, because the
        // panels start with it. With server time already in, the calendar is due on this first
        // visit.
        bed.prefs().SetBool("IS_TUT_DONE", true);
        bed.RemoteRead();
        bed.ServerAnswers(kMorning);
        engine.scenes().Register("MainMenu", 1, [this] { return Home(); });
        engine.scenes().LoadScene("MainMenu");
        engine.RunFrames(2);
    }

    // A home screen carrying the three daily panels.
    std::unique_ptr<eng::Node> Home() {
        // Runs again on each load of MainMenu, so missions, login and spin are pointed at the new
        // panels each time. The scene owns the nodes, so these pointers are good only while that
        // home stays loaded.
        auto root = std::make_unique<eng::Node>("MainMenu");
        eng::Node* canvas = root->CreateUIChild("homeCanvas");
        canvas->SetAnchors({0, 0}, {1, 1});
        auto* backdrop = canvas->AddComponent<eng::Image>();
        backdrop->sprite = eng::SpriteCache::Default().Get("builtin/ui/backgrounds/home.png");
        auto host = [canvas](const char* name) {
            eng::Node* n = canvas->CreateUIChild(name);
            n->SetAnchors({0, 0}, {1, 1});
            return n;
        };
        missions =
            host("dailyMissionHost")->AddComponent<DailyMissionController>(bed.fake.services);
        login = host("dailyLoginHost")->AddComponent<PopupDailyLogin>(bed.fake.services);
        spin = host("dailySpinHost")->AddComponent<PopupDailySpin>(bed.fake.services);
        return root;
    }

    // The advert controller over a fake network that the test plays.
    void StartAdverts() {
        // The key and the network go into the services before the controller is built from them.
        // After two seconds the controller must have registered its listener; the test then
        // answers for the network, first that initialization is complete, then that a rewarded
        // video is available.
        bed.fake.settings.Merge({{"ads", {{"app_key", "1f6b3c9d2"}}}});
        bed.fake.services.ads = &network;
        advertHost = engine.persistentRoot()->CreateChild("gameServices");
        adverts = advertHost->AddComponent<AdController>(bed.fake.services);
        LoadingAdPanel::Create(engine.sceneRoot());
        engine.RunFor(2.0);
        ASSERT_NE(network.listener, nullptr);
        network.listener->OnInitializationCompleted();
        network.rewarded_available = true;
    }
    // The network plays the advert to its end (`earned`) or is left early.
    void FinishAdvert(bool earned) {
        // Needs a rewarded show already requested by a tap. The callbacks come as opened, rewarded
        // if earned, then closed, and the reward carries the placement name of the latest show.
        // One frame follows so the panels can respond.
        ASSERT_FALSE(network.rewarded_shows.empty());
        const auto info = plat::FakeAdMediation::Info(plat::kAdUnitRewardedVideo);
        network.listener->OnRewardedOpened(info);
        if (earned) network.listener->OnRewardedRewarded(network.rewarded_shows.back(), info);
        network.listener->OnRewardedClosed(info);
        engine.RunFrames(1);
    }
    // False covers three cases: no node of that name, a node without a Button, and a button
    // switched off.
    bool Interactable(const std::string& name) {
        eng::Node* n = Node(name);
        auto* button = n ? n->GetComponent<eng::Button>() : nullptr;
        return button != nullptr && button->interactable;
    }

    eng::Node* Node(const std::string& name) { return engine.Resolve(name); }
    bool Showing(const std::string& name) { return eng::test::Showing(engine, name); }
    std::string TextOf(const std::string& name) { return eng::test::TextOf(engine, name); }
    void Tap(const std::string& name) { eng::test::Tap(engine, name); }
    // With GLIMMORA_DAILY_SHOTS=DIR the panels are also drawn there, to be looked at.
    void Shot(const std::string& name) {
        // Without the variable this returns before a renderer is made, so an ordinary run writes
        // no pictures. Shot("daily_spin") would write DIR/daily_spin.png.
        const char* dir = std::getenv("GLIMMORA_DAILY_SHOTS");
        if (dir == nullptr) return;
        eng::HeadlessOutput output;
        eng::SceneRenderer renderer(output);
        renderer.Render(engine.Roots());
        output.SavePng(std::string(dir) + "/" + name + ".png");
    }

    // Must stay the first member: loginController is initialized from its services, and being
    // destroyed last it outlives whatever was handed them.
    test::DailyBed bed;
    DailyLoginController loginController{bed.fake.services};
    eng::Engine engine;
    plat::FakeAdMediation network;
    // Stays null in tests that don't call StartAdverts, which is why the destructor checks it.
    eng::Node* advertHost = nullptr;
    AdController* adverts = nullptr;
    DailyMissionController* missions = nullptr;
    PopupDailyLogin* login = nullptr;
    PopupDailySpin* spin = nullptr;
};

TEST_F(DailyScreens, MissionsPanelClaimsARowAndPlaysTheBonusMatch) {
    // The calendar opened by itself on this visit; close it first.
    engine.RunFor(0.5);
    ASSERT_TRUE(Showing("popupDailyLogin"));
    Tap("closePopupBtn");
    engine.RunFor(0.5);

    // The first opening begins the mission day; two wins later the panel opens again.
    ASSERT_TRUE(missions->Show());
    engine.RunFor(0.5);
    Tap("closePanelBtn");
    engine.RunFor(0.5);
    // The counters are given the preferences alone, so wins recorded while the panel is closed
    // appear at the next Show. They come after the first Show because that opening begins the day
    // they count for.
    DailyMissionCounters::MatchFinished(bed.prefs(), true);
    DailyMissionCounters::MatchFinished(bed.prefs(), true);
    ASSERT_TRUE(missions->Show());
    engine.RunFor(0.5);
    EXPECT_TRUE(Showing("missionPanel"));
    EXPECT_FALSE(Showing("noInternetPanel"));
    EXPECT_EQ(TextOf("mission0/title"), "Win 2 matches");
    EXPECT_TRUE(Showing("mission0/claimButton"));
    EXPECT_TRUE(Showing("mission1/progressBar"));
    // The same two wins also move the second row, to 2 of 3: one match can advance several
    // missions.
    EXPECT_EQ(TextOf("mission1/progressBar/progressText"), "2/3");
    // rfind with position 0 matches only at the start of the text. Just under 16 hours remain, and
    // the last digit of the seconds is left out so the check doesn't depend on the exact second.
    EXPECT_EQ(TextOf("remainTimeText").rfind("New missions in 15:59:5", 0), 0u);
    Shot("daily_missions");

    // Read before the tap so the mission's 150 is measured alone. The payment, the stored claim
    // flag and the swap from button to icon are all expected right after the tap.
    const int soft = bed.Soft();
    Tap("mission0/claimButton");
    EXPECT_EQ(bed.Soft(), soft + 150);
    EXPECT_TRUE(bed.prefs().GetBool("WIN_XXX_MATCHES_CLAIM"));
    EXPECT_TRUE(Showing("mission0/completeIcon"));
    EXPECT_FALSE(Showing("mission0/claimButton"));
    // One of the four rows is claimed, so the bonus stays hidden; it appears further down once the
    // other three are claimed too.
    EXPECT_EQ(TextOf("specialProgressText"), "1/4");
    EXPECT_FALSE(Showing("claimSpecial"));

    // The rest of the day's tasks done and claimed: the bonus match opens.
    DailyMissionCounters::MatchFinished(bed.prefs(), false);
    DailyMissionCounters::PointsCollected(bed.prefs(), 5000);
    for (int i = 0; i < 3; ++i) DailyMissionCounters::ItemBought(bed.prefs(), "SOFT");
    // The panel is already open and the counters touched only the preferences, so the rows are set
    // up again here before their claim buttons are tapped.
    missions->InitMission();
    for (const char* row :
         {"mission1/claimButton", "mission2/claimButton", "mission3/claimButton"}) {
        Tap(row);
    }
    engine.RunFor(0.5);
    EXPECT_TRUE(Showing("claimSpecial"));
    Tap("claimSpecial");
    // Taking the bonus stores the special-play flag and its reward value of 10, and the panel
    // turns to the countdown for the next missions.
    EXPECT_TRUE(bed.prefs().GetBool("isSpecialPlay"));
    EXPECT_EQ(bed.prefs().GetInt("SpecialRewardValue"), 10);
    EXPECT_TRUE(Showing("newMissionInPanel"));
    EXPECT_EQ(TextOf("remainTimeText2"), missions->missions().RemainTimeText());
    Shot("daily_missions_done");

    Tap("closePanelBtn");
    engine.RunFor(0.5);
    EXPECT_FALSE(Showing("dailyMissionPanel"));
}

TEST_F(DailyScreens, MissionsPanelOfflineShowsTheNoConnectionState) {
    engine.RunFor(0.5);
    Tap("closePopupBtn");
    engine.RunFor(0.5);
    // The fixture has already brought server time in, so the state is put back to Failed by hand,
    // before this test's first Show has begun a mission day.
    bed.worldTime.currentState = WorldTime::State::Failed;
    ASSERT_TRUE(missions->Show());
    engine.RunFor(0.5);
    EXPECT_TRUE(Showing("noInternetPanel"));
    EXPECT_FALSE(Showing("missionPanel"));
    Shot("daily_missions_offline");
    // Server time arrives: the day begins on the open panel.
    bed.ServerAnswers(kMorning);
    missions->CheckInternet();
    EXPECT_TRUE(Showing("missionPanel"));
    EXPECT_EQ(bed.prefs().GetInt("MISSION_DAY"), 1);
}

TEST_F(DailyScreens, CalendarOpensByItselfAndClaimsDayOne) {
    engine.RunFor(0.5);
    ASSERT_TRUE(Showing("popupDailyLogin"));
    EXPECT_TRUE(Showing("btnDailyReward"));
    EXPECT_TRUE(Showing("day1/hand"));
    // The advert offer on day 2 appears only after day 1 is claimed; the same node is checked
    // again after the claim.
    EXPECT_FALSE(Showing("day2/objAds"));
    EXPECT_EQ(TextOf("day1/txtValue"), "100");
    Shot("daily_login");

    // Taken before the day is tapped, so the +100 at the end covers both steps: opening the popup
    // and claiming may together pay just the one reward.
    const int soft = bed.Soft();
    Tap("day1/btnElement");
    engine.RunFor(0.5);
    ASSERT_TRUE(Showing("popupCongration"));
    EXPECT_EQ(TextOf("popupCongration/claimContent/txtValue"), "+100");
    EXPECT_TRUE(Showing("btnX2Disable"));  // no advert to double it
    Shot("daily_login_claim");
    Tap("btnClaim");
    EXPECT_FALSE(Showing("popupCongration"));
    EXPECT_EQ(bed.Soft(), soft + 100);
    EXPECT_EQ(bed.prefs().GetInt("num_day_get_gift"), 1);
    EXPECT_TRUE(Showing("day1/objClaimed"));
    EXPECT_FALSE(Showing("day1/txtValue"));
    EXPECT_TRUE(Showing("day2/objAds"));

    // Day 2 is offered by advert; with none ready its tooltip pops in and the next touch closes it.
    Tap("day2/btnElement");
    engine.RunFor(0.3);
    EXPECT_TRUE(Showing("day2/toolTip"));
    Shot("daily_login_next");
    Tap("loginContent");
    engine.RunFor(0.3);
    EXPECT_FALSE(Showing("day2/toolTip"));
    // Neither the offer that found no advert nor the closing touch may count as a claim.
    EXPECT_EQ(bed.prefs().GetInt("num_day_get_gift"), 1);
}

// A home visit where the missions panel opens by itself before server time is in: the calendar,
// due once the time comes, waits for the panel's close instead of opening over it.
TEST_F(DailyScreens, CalendarWaitsForTheMissionsPanelThatOpenedFirst) {
    // Back from a match to a home screen whose server time has not come yet.
    engine.scenes().Register("GamePlay", 2, [] { return std::make_unique<eng::Node>("GamePlay"); });
    engine.scenes().LoadScene("GamePlay");
    engine.RunFrames(2);
    // Set before MainMenu loads, or the calendar would be due at once as on the first visit.
    bed.worldTime.currentState = WorldTime::State::Failed;
    engine.scenes().LoadScene("MainMenu");
    engine.RunFrames(2);
    ASSERT_FALSE(Showing("popupDailyLogin"));
    ASSERT_TRUE(missions->Show());
    bed.ServerAnswers(kMorning);
    // Twice the half second in which other tests see the calendar open, so if it is still hidden
    // it is being held back.
    engine.RunFor(1.0);
    EXPECT_TRUE(Showing("dailyMissionPanel"));
    EXPECT_FALSE(Showing("popupDailyLogin"));
    Tap("closePanelBtn");
    engine.RunFor(1.0);
    EXPECT_FALSE(Showing("dailyMissionPanel"));
    EXPECT_TRUE(Showing("popupDailyLogin"));
    EXPECT_TRUE(Showing("day1/hand"));
}

TEST_F(DailyScreens, SpinTurnsToTheDrawnSectorAndShowsThePrizePaid) {
    engine.RunFor(0.5);
    Tap("closePopupBtn");
    engine.RunFor(0.5);
    spin->Open();
    engine.RunFor(1.2);
    ASSERT_TRUE(Showing("spinBtn"));
    EXPECT_TRUE(Showing("jackpot"));
    EXPECT_EQ(TextOf("sector0"), "50");
    Shot("daily_spin");
    // The prize may be in either currency, so the sum of both balances is compared.
    const int total = bed.Soft() + bed.Hard();
    Tap("spinBtn");
    const auto* prize = spin->spin().Prize();
    ASSERT_NE(prize, nullptr);
    // The prize is paid when the wheel starts, not when it stops, so the balance is checked before
    // any turning time is run.
    EXPECT_EQ(bed.Soft() + bed.Hard(), total + prize->value);
    engine.RunFor(1.0);
    auto* close = Node("closeBtn")->GetComponent<eng::Button>();
    EXPECT_FALSE(close->interactable);  // not while the wheel turns
    engine.RunFor(3.5);
    ASSERT_TRUE(Showing("congratulationPanel"));
    EXPECT_EQ(TextOf("value"), "+" + std::to_string(prize->value));
    // The wheel ends five whole turns (1800 degrees) past the drawn sector's angle; an angle of 90
    // would end at 1890.
    EXPECT_FLOAT_EQ(
        Node("wheel")->rotation(),
        DailySpin::sectorsAngles[static_cast<size_t>(spin->spin().resultIndex)] + 1800.0f);
    EXPECT_TRUE(Showing("spinAdsBtnDisable"));
    EXPECT_FALSE(Showing("spinBtn"));
    EXPECT_TRUE(close->interactable);
    Shot("daily_spin_prize");
    Tap("closeBtn");
    engine.RunFor(1.2);
    EXPECT_FALSE(Showing("popupDailySpin"));
}

TEST_F(DailyScreens, DoublingByAdvertCreditsTwiceTheRewardOnceAndALeftAdvertGivesTheButtonsBack) {
    // With 15 of hard currency a plain claim would add 15 and a doubled one 30, so the balance
    // tells them apart.
    bed.remote.dailyLogin.rewards[0] = {"HARD", 15};
    StartAdverts();
    engine.RunFor(0.5);
    ASSERT_TRUE(Showing("popupDailyLogin"));
    Tap("day1/btnElement");
    engine.RunFor(0.5);
    ASSERT_TRUE(Showing("btnX2Claim"));
    EXPECT_FALSE(Showing("btnX2Disable"));
    const int hard = bed.Hard();

    // Left before its reward: nothing is credited and both buttons respond again.
    Tap("btnX2Claim");
    // While the advert is up the plain claim is locked, so the same reward can't also be taken
    // that way.
    EXPECT_FALSE(Interactable("btnClaim"));
    FinishAdvert(false);
    EXPECT_TRUE(Interactable("btnClaim"));
    EXPECT_TRUE(Interactable("btnX2Claim"));
    EXPECT_EQ(bed.Hard(), hard);

    // Watched: 30 stored at once, the amount counts up, then the popup closes.
    Tap("btnX2Claim");
    FinishAdvert(true);
    EXPECT_EQ(bed.Hard(), hard + 30);
    EXPECT_EQ(bed.prefs().GetInt("num_day_get_gift"), 1);
    // The popup is still up at 0.5 seconds, while the amount counts, and gone by 1.2.
    engine.RunFor(0.5);
    EXPECT_TRUE(Showing("popupCongration"));
    engine.RunFor(0.7);
    EXPECT_FALSE(Showing("popupCongration"));
    EXPECT_EQ(TextOf("popupCongration/claimContent/txtValue"), "+30");
    // Checked again after the popup closes, since a second credit at that point would make it 60.
    EXPECT_EQ(bed.Hard(), hard + 30);
    EXPECT_TRUE(Showing("day1/objClaimed"));

    // Day 2 early by advert: the claim popup opens once the advert is watched.
    Tap("day2/btnElement");
    FinishAdvert(true);
    engine.RunFor(0.5);
    EXPECT_TRUE(Showing("popupCongration"));
    Tap("btnClaim");
    EXPECT_EQ(bed.prefs().GetInt("num_day_get_gift"), 2);
}

TEST_F(DailyScreens, AnAdvertSpinFollowsTheFreeOne) {
    // Started before the wheel popup opens, so after the free spin the working advert button shows
    // instead of its disabled twin.
    StartAdverts();
    engine.RunFor(0.5);
    Tap("closePopupBtn");
    engine.RunFor(0.5);
    spin->Open();
    engine.RunFor(1.2);
    Tap("spinBtn");
    engine.RunFor(4.5);
    ASSERT_TRUE(Showing("spinAdsBtn"));
    EXPECT_FALSE(Showing("spinAdsBtnDisable"));
    Tap("spinAdsBtn");
    EXPECT_TRUE(bed.prefs().GetBool("isSpinAds"));
    // Comparing the whole list also shows that the free spin requested no advert.
    EXPECT_EQ(network.rewarded_shows, std::vector<std::string>{"More_Spin"});
    FinishAdvert(true);
    engine.RunFor(0.6);
    ASSERT_TRUE(Showing("spinBtn"));
    // Watching the advert clears the used-spin flag, which is what brings the spin button back.
    EXPECT_FALSE(bed.prefs().GetBool("isSpin"));
    const int total = bed.Soft() + bed.Hard();
    Tap("spinBtn");
    EXPECT_EQ(bed.Soft() + bed.Hard(), total + spin->spin().Prize()->value);
    EXPECT_EQ(bed.fake.analytics.Count("spin_out_of_turn"), 1);  // the free spin only
}

}  // namespace
}  // namespace glim
