// The roadmap on a home screen over the real engine, its layouts and the game's own roadmap
// table, driven by taps on the named nodes as a player (or a script) makes them.
#include <gtest/gtest.h>

#include <functional>

#include "competition/popup_result.h"
#include "competition/trophy_anim.h"
#include "competition/verdict_hooks.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/scroll_list.h"
#include "match/new_item_popup.h"
#include "progression/road_map_bar_prize.h"
#include "progression/road_map_panel.h"
#include "progression/road_map_reward_popup.h"
#include "progression/road_map_view_controller.h"
#include "road_map_test_support.h"

namespace glim {
namespace {

using test::RoadmapHome;

// Rows show the table from its end: 150 levels, level L in row 150 - L.
std::string Row(int level) {
    return "item" + std::to_string(150 - level);
}

TEST(RoadMapScreens, ClaimsPayAtTheTapAndLogEachCurrencyInListOrder) {
    RoadmapHome home({{"WIN_COUNTED", 2}, {"FULL_VERSION", 1}});
    EXPECT_TRUE(home.Showing("roadmapButton/roadmapDot"));
    HomeHooks::Get().showRoadmap();
    home.engine.RunFor(0.5);
    ASSERT_TRUE(home.Showing("roadMapPanel"));
    EXPECT_FALSE(home.Showing("btnPremium"));  // VIP: no offer
    EXPECT_EQ(home.bed.fake.analytics.Count("roadmap_open"), 1);
    home.Shot("roadmap_vip");

    const int soft = home.bed.Soft();
    const int hard = home.bed.Hard();
    home.Tap(Row(1) + "/partFree/btnClaim");
    // Paid at the tap, with its key; the flight only shows it.
    EXPECT_EQ(home.bed.Soft(), soft + 50);
    EXPECT_TRUE(home.bed.prefs().GetBool("CLAIM_ROADMAP_FREE_LEVEL_1"));
    EXPECT_TRUE(home.Showing(Row(1) + "/partFree/objTextClaimed"));
    EXPECT_EQ(home.TextOf(Row(1) + "/partFree/objTextClaimed"), "Claimed");
    EXPECT_FALSE(home.Showing(Row(1) + "/partFree/btnClaim"));
    EXPECT_TRUE(home.roadmap->roadMapPanel->isClaiming);

    // Two sub-rewards: gems then cash, as the table lists them.
    home.Tap(Row(2) + "/partPremium/btnClaim");
    EXPECT_EQ(home.bed.Hard(), hard + 2);
    EXPECT_EQ(home.bed.Soft(), soft + 50 + 100);
    EXPECT_EQ(home.ClaimTypes(), (std::vector<std::string>{"cash", "gem", "cash"}));
    EXPECT_EQ(home.bed.fake.analytics.Count("source"), 3);
    home.Tap(Row(1) + "/partPremium/btnClaim");
    EXPECT_EQ(home.bed.Soft(), soft + 50 + 100 + 100);
    // Everything reached is claimed: the dot clears; the counters go back after 2 s.
    EXPECT_FALSE(home.Showing("roadmapButton/roadmapDot"));
    home.engine.RunFor(2.2);
    EXPECT_FALSE(home.roadmap->roadMapPanel->isClaiming);

    // Bound again (closed and opened), the rows stay claimed and pay nothing more.
    home.roadmap->roadMapPanel->ClosePanel();
    home.engine.RunFor(0.5);
    EXPECT_FALSE(home.Showing("roadMapPanel"));
    HomeHooks::Get().showRoadmap();
    home.engine.RunFor(0.5);
    EXPECT_FALSE(home.Showing(Row(1) + "/partFree/btnClaim"));
    EXPECT_EQ(home.bed.Soft(), soft + 250);
    EXPECT_EQ(home.bed.fake.analytics.Count("roadmap_claim"), 4);
}

TEST(RoadMapScreens, WithoutVipTheOfferWaitsForTheClaimsCurrencyAndTheVipTrackIsLocked) {
    RoadmapHome home({{"WIN_COUNTED", 1}});
    HomeHooks::Get().showRoadmap();
    home.engine.RunFor(0.5);
    RoadMapPanel* panel = home.roadmap->roadMapPanel;
    EXPECT_TRUE(home.Showing("btnPremium"));
    EXPECT_TRUE(home.Showing(Row(1) + "/partPremium/objLock"));
    EXPECT_FALSE(home.Showing(Row(1) + "/partPremium/btnClaim"));
    EXPECT_EQ(home.TextOf(Row(1) + "/partPremium/objReward1/objReward1Cash"), "+100");
    home.Tap(Row(1) + "/partFree/btnClaim");
    home.Tap("btnPremium");
    EXPECT_FALSE(panel->isReOpen);
    EXPECT_TRUE(home.Showing("roadMapPanel"));
    home.engine.RunFor(2.1);
    home.Tap("btnPremium");
    EXPECT_TRUE(panel->isReOpen);
    home.engine.RunFor(0.5);
    EXPECT_FALSE(home.Showing("roadMapPanel"));
    // The VIP bought from there reopens the panel with the VIP track open.
    home.bed.prefs().SetBool("FULL_VERSION", true);
    HomeHooks::Get().reopenRoadmapIfMarked();
    HomeHooks::Get().setDotRoadmap();
    home.engine.RunFor(0.5);
    EXPECT_TRUE(home.Showing("roadMapPanel"));
    EXPECT_TRUE(home.Showing(Row(1) + "/partPremium/btnClaim"));
    EXPECT_TRUE(home.Showing("roadmapButton/roadmapDot"));
}

TEST(RoadMapScreens, TheListShowsTheHighestLevelFirstAndOpensAboveTheLevelReached) {
    RoadmapHome home({{"WIN_COUNTED", 20}});
    HomeHooks::Get().showRoadmap();
    home.engine.RunFor(0.6);
    RoadMapViewController* view = home.roadmap->roadMapView;
    EXPECT_EQ(view->list()->count(), 150);
    EXPECT_EQ(view->IndexOf(150), 0);
    EXPECT_EQ(view->ScrollTarget(), view->IndexOf(21));
    EXPECT_NE(view->RowFor(21), nullptr);
    EXPECT_NE(view->RowFor(20), nullptr);
    EXPECT_EQ(home.roadmap->currentLevelRoadmap, 20);
    EXPECT_TRUE(home.Showing(Row(20) + "/objPoint"));  // the current level
    EXPECT_FALSE(home.Showing(Row(19) + "/objPoint"));
    EXPECT_EQ(home.TextOf(Row(20) + "/partFree/objTextClaimed"), "Unlocked");
    home.Shot("roadmap_top");
    view->list()->JumpTo(0, 0.0f);
    home.engine.RunFrames(2);
    EXPECT_TRUE(home.Showing("item0/maxLine"));
    EXPECT_FALSE(home.Showing("item1/maxLine"));
    EXPECT_TRUE(home.Showing("item0/partFree/objLock"));
}

// The city unlock of level 15 (New York: 6 gems and 200 cash), left at each of its steps and
// played again at the next opening (or the next start of the game), pays once.
TEST(RoadMapScreens, ACityUnlockLeftAtAnyStepCreditsOnce) {
    struct Step {
        const char* what;
        // The moment it is left; null plays it through.
        std::function<bool(RoadmapHome&)> at;
        bool restart;
    };
    auto filling = [](RoadmapHome& h) { return h.roadmap->cityProgress() >= 0.3f; };
    auto filled = [](RoadmapHome& h) { return h.roadmap->cityProgress() >= 1.0f; };
    auto rewardShowing = [](RoadmapHome& h) { return h.Showing("congratulationPanel"); };
    auto played = [](RoadmapHome& h) { return !h.roadmap->cityLevel().has_value(); };
    auto started = [](RoadmapHome& h) { return h.roadmap->cityLevel().has_value(); };
    const Step steps[] = {{"played through", nullptr, false},
                          {"closed before filling", started, false},
                          {"closed while filling", filling, false},
                          {"game ended while filling", filling, true},
                          {"game ended with the line full", filled, true},
                          {"closed with the reward showing", rewardShowing, false},
                          {"game ended with the reward showing", rewardShowing, true},
                          {"closed after it played", played, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        auto home =
            std::make_unique<RoadmapHome>(std::initializer_list<std::pair<const char*, int>>{
                {"WIN_COUNTED", 15}, {"IS_UNLOCK_NEW_CITY", 1}});
        const int soft = home->bed.Soft();
        const int hard = home->bed.Hard();
        int earlierSources = 0;
        // The home screen takes no taps for a second, then the roadmap opens by itself and the
        // city's row starts its unlock.
        home->engine.RunFor(0.5);
        auto* group = home->Node("homeScreen")->GetComponent<eng::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->interactable);
        EXPECT_FALSE(home->Showing("roadMapPanel"));
        ASSERT_TRUE(home->RunUntil([&] { return started(*home); }, 1.5));
        EXPECT_TRUE(group->interactable);
        EXPECT_TRUE(home->Showing("roadMapPanel"));
        EXPECT_FALSE(home->Showing("btnClose"));
        if (step.at) {
            ASSERT_TRUE(home->RunUntil([&] { return step.at(*home); }, 6.0));
            const bool paid = home->bed.prefs().GetBool("CLAIM_ROADMAP_FREE_LEVEL_15");
            // The reward, the key and the cleared mark are stored together.
            EXPECT_EQ(home->bed.Soft(), paid ? soft + 200 : soft);
            EXPECT_EQ(home->bed.Hard(), paid ? hard + 6 : hard);
            EXPECT_EQ(home->bed.prefs().GetBool("IS_UNLOCK_NEW_CITY"), !paid);
            if (step.restart) {
                // A new run of the game on the same saved data.
                const RoadmapHome::Saved saved = home->bed.prefs().values;
                earlierSources = home->bed.fake.analytics.Count("source");
                home.reset();
                home = std::make_unique<RoadmapHome>(
                    std::initializer_list<std::pair<const char*, int>>{}, &saved);
                // It opens by itself only while the city still waits.
                home->engine.RunFor(1.5);
                if (!home->Showing("roadMapPanel")) HomeHooks::Get().showRoadmap();
            } else {
                home->roadmap->roadMapPanel->ClosePanel();
                home->engine.RunFor(0.5);
                EXPECT_FALSE(home->Showing("roadMapPanel"));
                EXPECT_FALSE(home->roadmap->cityLevel().has_value());
                HomeHooks::Get().showRoadmap();
            }
        }
        // Played to its end, with the row scrolled away and back on the way.
        home->engine.RunFor(1.5);
        if (eng::ScrollList* list = home->roadmap->roadMapView->list(); list->count() > 0) {
            list->JumpTo(0, 0.0f);
            home->engine.RunFrames(3);
            list->JumpTo(home->roadmap->roadMapView->IndexOf(15), 0.5f);
        }
        home->engine.RunFor(8.0);
        EXPECT_EQ(home->bed.Soft(), soft + 200);
        EXPECT_EQ(home->bed.Hard(), hard + 6);
        EXPECT_TRUE(home->bed.prefs().GetBool("CLAIM_ROADMAP_FREE_LEVEL_15"));
        EXPECT_FALSE(home->bed.prefs().GetBool("IS_UNLOCK_NEW_CITY", true));
        EXPECT_EQ(home->TextOf(Row(15) + "/partFree/objTextClaimed"), "Unlocked");
        EXPECT_TRUE(home->Showing("btnClose"));
        EXPECT_FALSE(home->Showing("congratulationPanel"));
        // The cash's "source" (placement "roadmap"), once over both runs.
        EXPECT_EQ(earlierSources + home->bed.fake.analytics.Count("source"), 1);
    }
}

TEST(RoadMapScreens, TheCityRewardShowsOnceTheLineHasFilled) {
    RoadmapHome home({{"WIN_COUNTED", 15}, {"IS_UNLOCK_NEW_CITY", 1}});
    ASSERT_TRUE(home.RunUntil([&] { return home.roadmap->cityProgress() >= 0.6f; }, 4.0));
    EXPECT_TRUE(home.roadmap->cityHalfway());
    EXPECT_FALSE(home.bed.prefs().GetBool("CLAIM_ROADMAP_FREE_LEVEL_15"));
    EXPECT_EQ(home.Node(Row(15) + "/trophyIcon")->GetComponent<eng::Image>()->sprite,
              eng::SpriteCache::Default().Get("builtin/ui/roadmap/trophy_pass.png"));
    home.Shot("roadmap_city_filling");
    ASSERT_TRUE(home.RunUntil([&] { return home.Showing("congratulationPanel"); }, 3.0));
    home.engine.RunFor(0.5);
    EXPECT_TRUE(home.Showing("congratulationTwo"));
    EXPECT_FALSE(home.Showing("congratulationOne"));
    EXPECT_EQ(home.TextOf("congratulationTwo/congratulationTwoGemAmount"), "+6");
    EXPECT_EQ(home.TextOf("congratulationTwo/congratulationTwoCashAmount"), "+200");
    EXPECT_EQ(home.TextOf("congratulationText"), "Welcome to New York");
    home.Shot("roadmap_city");
    // Then the city's new items, over the panel.
    ASSERT_TRUE(home.RunUntil([&] { return home.Showing("popupNewItem"); }, 8.0));
    EXPECT_TRUE(home.roadmap->newItemPopup->isLoadDone);
}

TEST(RoadMapScreens, AStrayCityMarkWithNoCityToPlayIsCleared) {
    // Level 15 announced already, the mark left over: the roadmap does not open every visit.
    RoadmapHome home(
        {{"WIN_COUNTED", 16}, {"IS_UNLOCK_NEW_CITY", 1}, {"CLAIM_ROADMAP_FREE_LEVEL_15", 1}});
    home.engine.RunFor(1.5);
    EXPECT_FALSE(home.Showing("roadMapPanel"));
    EXPECT_FALSE(home.bed.prefs().GetBool("IS_UNLOCK_NEW_CITY", true));
}

TEST(RoadMapScreens, TheHomeTrophyBarLabelsItsPointsAndBadgesTheNextPrize) {
    struct Case {
        int trophies;
        int firstLabel;
        int badgePoint;  // -1: none
        bool shown;      // false: a banner without a badge picture
        const char* caption;
    };
    const Case cases[] = {{0, 1, 0, true, "50 Cash"},
                          {14, 11, 4, true, "Welcome to New York"},
                          {150, 141, 9, false, ""},
                          {155, 151, -1, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trophies);
        RoadmapHome home({{"WIN_COUNTED", c.trophies}});
        EXPECT_EQ(home.TextOf("point0"), std::to_string(c.firstLabel));
        EXPECT_EQ(home.TextOf("point9"), std::to_string(c.firstLabel + 9));
        const int current = c.trophies - c.firstLabel;
        for (int i = 0; i < 10; ++i) {
            auto* label = home.Node("point" + std::to_string(i) + "#0")->GetComponent<eng::Text>();
            EXPECT_EQ(label->color == eng::Color::Black(), i == current) << i;
        }
        ASSERT_EQ(home.bar->badges().size(), c.badgePoint < 0 ? 0u : 1u);
        if (c.badgePoint < 0) continue;
        RoadMapBarPrize* badge = home.bar->badges().front();
        EXPECT_EQ(badge->node()->parent(), home.Node("point" + std::to_string(c.badgePoint)));
        EXPECT_EQ(badge->node()->activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(home.TextOf("roadMapBarPrize/prizeText"), c.caption);
        if (c.trophies == 14) {
            EXPECT_TRUE(home.Showing("roadMapBarPrize/prizeTwo"));
            EXPECT_EQ(home.TextOf("prizeTwo/prizeTwoCashAmount"), "200");  // without "+"
            home.engine.RunFor(1.0);
            home.Shot("home_trophy_bar");
        }
        // It pops in, stays, and goes.
        home.engine.RunFor(0.6);
        EXPECT_NEAR(badge->node()->scale().x, RoadMapBarPrize::kPopScale, 0.01f);
        home.engine.RunFor(6.0);
        EXPECT_NEAR(badge->node()->scale().x, 0.0f, 0.01f);
    }
}

TEST(RoadMapScreens, TheResultAnnouncementByBanner) {
    struct Case {
        const char* banner;
        const char* popup;      // the popup that opens, or ""
        const char* claimType;  // "roadmap_claim" reward type, or ""
        bool bottomButtonsAtOnce;
    };
    const Case cases[] = {{"UNLOCK_AVATAR", "popupAvatar", "unlock_avatar", false},
                          {"UNLOCK_DAILYSPIN", "popupSpin", "unlock_spin", false},
                          {"UNLOCK_NECKLACE", "popupTool", "unlock_type", false},
                          {"UNLOCK_ITEMS", "resultHolder/newItemScreen/newItemLayout/popupNewItem",
                           "unlock_items", false},
                          {"UNLOCK_CITY_Paris", "", "", true},
                          {"REWARD_GEM", "", "", true},
                          {"UNLOCK_EVENT_MODE", "", "", true},
                          {"NOT_A_BANNER", "", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        RoadmapHome home({{"WIN_COUNTED", 10}});
        eng::Node* holder = home.engine.sceneRoot()->CreateUIChild("resultHolder");
        holder->SetAnchors({0, 0}, {1, 1});
        holder->SetSizeDelta({0, 0});
        auto* popup = holder->AddComponent<RoadMapRewardPopup>(home.bed.fake.services);
        int bottom = 0;
        VerdictHooks::Get().showBottomButton = [&bottom] { ++bottom; };
        RoadMapPrize prize;
        prize.level = 10;
        prize.banner_free = c.banner;
        // The result asks through its hook.
        ASSERT_TRUE(VerdictHooks::Get().showRoadmapPrize);
        VerdictHooks::Get().showRoadmapPrize(prize);
        home.engine.RunFor(0.5);
        EXPECT_EQ(bottom, c.bottomButtonsAtOnce ? 1 : 0);
        EXPECT_EQ(home.ClaimTypes(), c.claimType[0] ? std::vector<std::string>{c.claimType}
                                                    : std::vector<std::string>{});
        EXPECT_EQ(home.bed.prefs().GetBool("IS_UNLOCK_NEW_CITY"),
                  std::string(c.banner) == "UNLOCK_CITY_Paris");
        if (!c.popup[0]) continue;
        ASSERT_TRUE(home.Showing(c.popup));
        if (std::string(c.popup) == "popupAvatar") {
            // Level 10 unlocks avatars 4 and 5.
            EXPECT_TRUE(home.Showing("avatarSlot1"));
            EXPECT_FALSE(home.Showing("avatarSlot2"));
            EXPECT_EQ(home.Node("avatarSlot0")->GetComponent<eng::Image>()->sprite,
                      home.bed.gm.sampleAvatars[4]);
            home.Shot("result_avatars");
            home.Tap("btnSubmitAvatar");
            home.engine.RunFor(0.5);
            EXPECT_EQ(bottom, 1);
            EXPECT_FALSE(home.Showing("popupAvatar"));
        } else if (std::string(c.banner) == "UNLOCK_ITEMS") {
            // The new items of the level, gathered from the topics; closing them goes on.
            home.Tap(std::string(c.popup) + "/popupNewItemContent/btnCloseNewItem");
            home.engine.RunFor(0.5);
            EXPECT_EQ(bottom, 1);
        } else if (std::string(c.popup) == "popupTool") {
            EXPECT_EQ(home.TextOf("toolText"), "Necklace unlocked");
            // Closed at once, the trophy strip's reward step is over.
            auto* result = home.engine.sceneRoot()
                               ->CreateUIChild("resultScreen")
                               ->AddComponent<PopupResult>(home.bed.fake.services);
            ASSERT_NE(result->trophy, nullptr);
            popup->ForceSubmitOnClick(home.Node("popupTool"));
            EXPECT_FALSE(home.Showing("popupTool"));
            EXPECT_TRUE(result->trophy->isPlayedCollectReward);
            EXPECT_EQ(bottom, 0);
        } else {
            EXPECT_TRUE(home.bed.prefs().GetBool("DAILY_SPIN_TUT_SHOW"));
        }
    }
    VerdictHooks::Get().showBottomButton = nullptr;
    EXPECT_FALSE(VerdictHooks::Get().showRoadmapPrize);  // went with its popup
}

}  // namespace
}  // namespace glim
