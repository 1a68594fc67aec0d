/*
 * Plays the result popup through a simulated match world and checks that the prize on the label,
 * the prize the multiplier offers and the money that reaches the balance agree. Each round builds
 * its own VerdictWorld from the two scores, sets remote values or the prize before OpenToButtons,
 * then taps buttons and moves the engine's clock by hand, so balances and stored counters start
 * afresh. A plain prize is paid by the collect tap, a multiplied one as soon as it is granted, and
 * the coin flight only displays it. The roadmap and rating tests follow the popup past collecting
 * to its closing. The TrophyAnim tests drive the strip directly through Init and
 * MoveDestinationDone, without opening the popup.
 */
#include "competition/popup_result.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "competition/arrow_result.h"
#include "competition/parabola_controller.h"
#include "competition/result_reward.h"
#include "competition/trophy_anim.h"
#include "competition/verdict_world.h"
#include "engine/image.h"
#include "services/rewarded_placement_name.h"

namespace glim {
namespace {

using test::VerdictWorld;

// How the player asks for the multiplier.
enum class Multiply { None, Free, AdvertWatched, AdvertCut, NoAdvert };

const char* Name(Multiply m) {
    switch (m) {
        case Multiply::None:
            return "collect only";
        case Multiply::Free:
            return "free multiplier";
        case Multiply::AdvertWatched:
            return "advert watched";
        case Multiply::AdvertCut:
            return "advert closed early";
        case Multiply::NoAdvert:
            return "no advert ready";
    }
    // The switch has no default, so a value outside the enumerators would end up here; without
    // this return the function would run off its end, which is undefined for a non-void function.
    return "";
}

// Each result gives 15 rounds: seven zones with a watched advert, plus the four other ways on
// zones 0 and 3. That makes 30 rounds in all, every one starting from 1000 cash.
TEST(PopupResult, PaysWhatItShowsForEveryResultZoneAndAdvert) {
    // Task 21 pays 100 cash for a win; a loss pays trunc(0.25 x 100) = 25.
    struct Result {
        bool win;
        int prize;
    };
    const Result results[] = {{true, 100}, {false, 25}};
    const Multiply ways[] = {Multiply::None, Multiply::Free, Multiply::AdvertWatched,
                             Multiply::AdvertCut, Multiply::NoAdvert};
    for (const Result& result : results) {
        for (int zone = 0; zone < 7; ++zone) {
            for (Multiply way : ways) {
                // Every zone with the advert; the other ways on two zones are enough.
                if (way != Multiply::AdvertWatched && zone != 0 && zone != 3) continue;
                SCOPED_TRACE(testing::Message() << (result.win ? "win" : "loss") << ", zone "
                                                << zone << ", " << Name(way));
                VerdictWorld v(result.win ? 300.0f : 100.0f, result.win ? 200.0f : 300.0f);
                // One free use lets btnX3 multiply without an advert. The uses spent are stored in
                // the preferences under the same name, which the end of the round checks.
                v.world.remote->free_x_rewards = way == Multiply::Free ? 1 : 0;
                // No advert is ready for the free use either, so that round can only succeed if
                // the free use needs none.
                v.ads.rewarded_available =
                    way == Multiply::AdvertWatched || way == Multiply::AdvertCut;
                v.OpenToButtons();
                ASSERT_EQ(v.Text("txtReward"), "+" + std::to_string(result.prize));
                ArrowResult* arrow = v.popup->arrowResult;
                // Aims at the middle of the zone, away from its edges where rounding could pick a
                // neighbour: zone 0 gives about 0.071, zone 3 exactly 0.5 and zone 6 about 0.929.
                arrow->SetSweep((zone + 0.5f) / 7.0f);
                const int x = ResultReward::kArrowMultipliers[static_cast<size_t>(zone)];
                ASSERT_EQ(arrow->XReward, x);
                // Shown equals granted: the button offers what the multiplier would pay.
                EXPECT_EQ(v.Text("txtX3Value"), std::to_string(result.prize * x));

                const bool multiplied = way == Multiply::Free || way == Multiply::AdvertWatched;
                if (way != Multiply::None) {
                    v.Tap("btnX3");
                    if (way == Multiply::AdvertWatched || way == Multiply::AdvertCut) {
                        ASSERT_EQ(v.ads.rewarded_shows.size(), 1u);
                        v.FinishAdvert(way == Multiply::AdvertWatched);
                    }
                    EXPECT_EQ(v.Part("tooltipNoAd")->activeSelf(), way == Multiply::NoAdvert);
                    // Lets the label finish counting up to the multiplied prize before its text is
                    // read.
                    v.world.engine.RunFor(1.2);
                }
                // On zone 3 the arrow stands on x5, so a win pays 500 and a loss 125. An advert
                // closed early or not ready leaves the plain 100 or 25.
                const int expected = multiplied ? result.prize * x : result.prize;
                EXPECT_EQ(v.Text("txtReward"), "+" + std::to_string(expected));
                // A multiplied prize is paid the moment it is granted.
                if (multiplied) {
                    EXPECT_EQ(v.Soft(), 1000 + expected);
                }
                // The balance is read right after the tap and again three seconds later. The tap
                // must pay a plain prize at once and add nothing to a multiplied one, and the end
                // of the flight must change neither.
                v.Tap("btnCollect");
                EXPECT_EQ(v.Soft(), 1000 + expected);
                v.world.engine.RunFor(3.0);
                EXPECT_EQ(v.Soft(), 1000 + expected);
                EXPECT_EQ(v.world.prefs.GetInt("EARN_XXX_SOFT_CURRENCY", 0), expected);
                EXPECT_EQ(
                    v.Sources(),
                    (std::vector<std::pair<int64_t, std::string>>{{expected, "normal_result"}}));
                EXPECT_EQ(v.world.prefs.GetInt("free_x_rewards", 0), way == Multiply::Free ? 1 : 0);
            }
        }
    }
}

TEST(PopupResult, WithoutTheArrowTheFirstMultiplierIsShownAndPaid) {
    // The remote multiplier, truncated, is what the label offers and what the free use pays.
    struct Case {
        double multiplyAds;
        int paid;
    };
    // 2.7 is cut to 2 and pays 200, not 270. 0.5 would be cut to 0, yet the full 100 is still
    // paid, so a fraction below one doesn't shrink the prize.
    for (const Case c : {Case{3.0, 300}, Case{2.7, 200}, Case{0.5, 100}}) {
        SCOPED_TRACE(c.multiplyAds);
        VerdictWorld v(300.0f, 200.0f);
        // Switches the arrow off, which hides its zones and leaves the remote multiplier as the
        // one in use.
        v.world.remote->isSelectXRewardResult = 0;
        v.world.remote->multiply_ads_softCurrency = static_cast<float>(c.multiplyAds);
        v.world.remote->free_x_rewards = 1;
        v.OpenToButtons();
        EXPECT_EQ(v.Text("textGetXReward"), "GET");
        EXPECT_EQ(v.Text("valueXReward"), std::to_string(c.paid));
        EXPECT_EQ(v.Text("txtX3Value"), std::to_string(c.paid));
        EXPECT_FALSE(v.Part("zone0")->activeSelf());
        v.Tap("btnX3");
        v.world.engine.RunFor(1.2);
        // Read without any tap on btnCollect: the multiplied prize is already in the balance.
        EXPECT_EQ(v.Soft(), 1000 + c.paid);
    }
}

TEST(PopupResult, NothingIsPaidTwice) {
    struct Case {
        const char* name;
        // What happens after the buttons show; the prize is 100, the arrow on x5.
        void (*act)(VerdictWorld&);
        int paid;
    };
    const Case cases[] = {
        {"collect tapped twice",
         [](VerdictWorld& v) {
             v.Tap("btnCollect");
             // Raises the click event itself instead of going through Tap, so the second click
             // reaches the handlers whatever state the first one left the button in.
             eng::ButtonOf(v.Part("btnCollect"))->onClick.Emit();
         },
         100},
        {"an advert reporting its reward twice",
         [](VerdictWorld& v) {
             v.Tap("btnX3");
             // The advert's events are sent by hand instead of through FinishAdvert, so that the
             // reward can be reported twice between opening and closing. The prize must end at
             // 500, neither added nor multiplied a second time.
             const auto info = plat::FakeAdMediation::Info(plat::kAdUnitRewardedVideo);
             v.ads.listener->OnRewardedOpened(info);
             v.ads.listener->OnRewardedRewarded("X_Cash", info);
             v.ads.listener->OnRewardedRewarded("X_Cash", info);
             v.ads.listener->OnRewardedClosed(info);
             v.world.engine.RunFor(1.2);
             v.Tap("btnCollect");
         },
         500},
        {"an advert reward arriving after collect",
         [](VerdictWorld& v) {
             v.Tap("btnX3");
             // Closes the result while the advert is still open, which pays the plain 100. The
             // reward that follows must not raise it to 500.
             v.popup->OnClickClose();
             v.FinishAdvert(true);
         },
         100},
        {"the multiplier granted twice",
         [](VerdictWorld& v) {
             // Calls the grant directly, without an advert, so only the popup's own state can stop
             // the second call from turning 500 into 2500.
             v.popup->X3CoinRewardedAd();
             v.popup->X3CoinRewardedAd();
             v.world.engine.RunFor(1.2);
             v.Tap("btnCollect");
         },
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerdictWorld v(300.0f, 200.0f);
        v.ads.rewarded_available = true;
        v.OpenToButtons();
        v.popup->arrowResult->SetSweep(0.5f);
        c.act(v);
        v.world.engine.RunFor(3.0);
        EXPECT_EQ(v.Soft(), 1000 + c.paid);
        // Besides the balance, the record of payments must hold a single entry, so paying the
        // prize in two parts would fail here too.
        EXPECT_EQ(v.Sources().size(), 1u);
    }
}

TEST(PopupResult, TheCountLandsOnThePrizeAndTheFlightOnlyShowsIt) {
    // Prizes below the count's 20 steps, of 0, and large ones all end exactly.
    for (int prize : {0, 3, 19, 20, 777, 2000000000}) {
        SCOPED_TRACE(prize);
        VerdictWorld v(300.0f, 200.0f);
        // Sets the prize directly instead of letting the match result decide it, which makes 0 and
        // very large values possible.
        v.controller->rewardValue = prize;
        v.OpenToButtons();
        EXPECT_FALSE(v.popup->isRunIncrease);
        EXPECT_EQ(v.Text("txtReward"), "+" + std::to_string(prize));
        ASSERT_TRUE(v.Part("btnCollect")->activeSelf());
        v.Tap("btnCollect");
        v.world.engine.RunFor(0.25);
        // Paid before the coin lands; the coin holds it back from the bars while it flies.
        EXPECT_EQ(v.Soft(), static_cast<int>(std::min<long long>(1000LL + prize, INT32_MAX)));
        EXPECT_EQ(ParabolaController::AmountInFlight("SOFT"), prize);
        // The bar the coin flies to counts the prize in when it lands.
        EXPECT_EQ(v.Text("txtCashBar"), "1000");
        // One value is enough for the interrupted flight. The round ends with continue because the
        // popup, which the remaining checks rely on, is gone by then.
        if (prize == 777) {
            // The screen goes mid-flight: nothing is lost, nothing is held back any more.
            v.popup->node()->Destroy();
            v.world.engine.RunFor(0.1);
            EXPECT_EQ(ParabolaController::AmountInFlight("SOFT"), 0);
            EXPECT_EQ(v.Soft(), 1777);
            continue;
        }
        v.world.engine.RunFor(3.0);
        // The amount in flight is static and so outlives the round's world; a remainder here would
        // carry over into the next prize's check.
        EXPECT_EQ(ParabolaController::AmountInFlight("SOFT"), 0);
        EXPECT_EQ(v.Text("txtCashBar"), std::to_string(v.Soft()));
    }
}

TEST(PopupResult, TheRoadmapPrizeOpensOnceAndOnlyOnAWin) {
    struct Case {
        const char* name;
        bool win;
        int announcements;
    };
    // Level 12 of the built-in roadmap unlocks the necklaces: the announcement's card opens.
    const Case cases[] = {{"win at the prize level", true, 1}, {"loss", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerdictWorld v(c.win ? 300.0f : 100.0f, c.win ? 200.0f : 300.0f, 12);
        // With the gift box off, collecting leads straight to the end of the result.
        v.world.remote->isShowGiftResult = 0;
        v.OpenToButtons();
        // The prize is present after a loss as well, so it is the lost match, not a missing prize,
        // that keeps the announcement closed in the second case.
        ASSERT_TRUE(v.popup->roadMapPrize.has_value());
        // The won trophy reaches its point (the strip opens the announcement), then the result
        // ends (which would open it too).
        v.popup->trophy->MoveDestinationDone();
        v.world.engine.RunFor(1.0);
        v.Tap("btnCollect");
        v.world.engine.RunFor(3.0);
        EXPECT_TRUE(v.popup->hidden());
        EXPECT_EQ(v.Count("roadmap_claim"), c.announcements);
        EXPECT_EQ(v.Part("popupTool")->activeSelf(), c.win);
        // Its card closed, the bottom buttons come, once.
        if (c.win) v.Tap("btnSubmitTool");
        v.world.engine.RunFor(0.5);
        // The loss gets its bottom buttons too, without any card to close first.
        EXPECT_EQ(v.bottomButtons, 1);
    }
}

TEST(PopupResult, TheRatingRequestFollowsOnlyTheWinThatReachesItsLevel) {
    struct Case {
        const char* name;
        bool win;
        int trophies, option;
        int variant;  // 0: no request
    };
    // The built-in level is 3.
    const Case cases[] = {
        {"win reaching the level, first layout", true, 3, 1, 1},
        {"win reaching the level, second layout", true, 3, 2, 2},
        {"win past the level", true, 4, 1, 0},
        {"loss at the level", false, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerdictWorld v(c.win ? 300.0f : 100.0f, c.win ? 200.0f : 300.0f, c.trophies);
        v.world.remote->isShowGiftResult = 0;
        v.world.remote->optionShowRating = c.option;
        int asked = 0;
        // The hook is reached through a global accessor and writes to this round's own variable,
        // so every round installs a new one before the popup opens.
        VerdictHooks::Get().showRatingRequest = [&asked](int variant) { asked = variant; };
        v.OpenToButtons();
        v.Tap("btnCollect");
        v.world.engine.RunFor(3.0);
        EXPECT_TRUE(v.popup->hidden());
        // Zero means the hook was not called. A win with 4 trophies leaves it at zero: the request
        // belongs to reaching level 3, not to every win from there on.
        EXPECT_EQ(asked, c.variant);
    }
}

TEST(TrophyAnim, TheStripShowsTheTenPointsAroundTheTrophyCount) {
    struct Case {
        int wins;
        int first;
        int passed;       // points before the current one
        bool hasCurrent;  // a point shows the count
    };
    // Labels run in blocks of ten, and a full block stays on view: 20 wins still show 11 to 20,
    // with nine points passed and the tenth current, while 21 wins start the block at 21. With 0
    // wins no point is current.
    const Case cases[] = {
        {0, 1, 0, false}, {1, 1, 0, true}, {10, 1, 9, true}, {20, 11, 9, true}, {21, 21, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wins);
        VerdictWorld v(300.0f, 200.0f);
        TrophyAnim* strip = v.popup->trophy;
        EXPECT_EQ(TrophyAnim::FirstLabel(c.wins), c.first);
        strip->Init(c.wins, std::nullopt);
        EXPECT_EQ(strip->currentPoint != nullptr, c.hasCurrent);
        int passed = 0;
        for (eng::Node* point : strip->transformListPoint) {
            // Only passed points carry the green picture; the current one does not, which is why 1
            // win counts 0 here.
            passed += point->GetComponent<eng::Image>()->sprite == strip->point_green ? 1 : 0;
        }
        EXPECT_EQ(passed, c.passed);
        EXPECT_EQ(v.Text("point0"), std::to_string(c.first));
        EXPECT_EQ(v.Text("point9"), std::to_string(c.first + 9));
        strip->MoveDestinationDone();  // with no prize marker: the strip is done
        EXPECT_TRUE(strip->isPlayedCollectReward);
    }
}

TEST(TrophyAnim, APrizeLevelShowsTheRoadmapBadgeThatGrowsThenAnnounces) {
    struct Case {
        const char* banner;
        bool badge;  // the badge has a picture for it
    };
    // The last banner has no picture, so its badge stays hidden, yet the marker must still grow
    // and announce like the others.
    const Case cases[] = {
        {"REWARD_GEM_AND_CASH", true}, {"UNLOCK_CITY_NewYork", true}, {"UNLOCK_EVENT_MODE", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        VerdictWorld v(300.0f, 200.0f);
        TrophyAnim* strip = v.popup->trophy;
        RoadMapPrize prize;
        prize.level = 4;
        prize.banner_free = c.banner;
        prize.text_free = "Level four";
        prize.free = {{"GEM", 3}, {"CASH", 40}};
        int announced = 0;
        // Replaces the callback with a counter, so the announcement is counted here and no card
        // opens.
        strip->openRoadmapPrize = [&announced] { ++announced; };
        strip->Init(4, prize);
        ASSERT_NE(strip->instantiateRoadmap, nullptr);
        EXPECT_EQ(strip->instantiateRoadmap->scale().x, 0.0f);
        EXPECT_EQ(v.Part("roadmapPrizeBadge")->activeSelf(), c.badge);
        if (c.badge) {
            EXPECT_EQ(v.Text("prizeTextLabel"), "Level four");
            EXPECT_EQ(v.Text("prizeTwoCashAmount"), "40");
        }
        strip->MoveDestinationDone();
        // At 0.35 seconds the marker is still on its way and nothing is announced; by 0.85 seconds
        // it has grown from 0 to its final 0.9 and announced once.
        v.world.engine.RunFor(0.35);
        EXPECT_EQ(announced, 0);  // the marker grows first
        v.world.engine.RunFor(0.5);
        EXPECT_FLOAT_EQ(strip->instantiateRoadmap->scale().x, 0.9f);
        EXPECT_EQ(announced, 1);
    }
}

}  // namespace
}  // namespace glim
