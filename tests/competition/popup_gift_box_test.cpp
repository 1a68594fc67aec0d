#include "competition/popup_gift_box.h"

#include <gtest/gtest.h>

#include "competition/verdict_world.h"

namespace glim {
namespace {

using test::VerdictWorld;

// A won match whose gift box uses `gift`; the box starts from what is stored when the result
// opens.
struct GiftWorld : VerdictWorld {
    explicit GiftWorld(GiftBox gift, float score = 300.0f) : VerdictWorld(score, score - 1000.0f) {
        world.remote->giftBox = gift;
        box = popup->giftBox;
    }
    // The result opens, the prize is collected and the result goes on to the box.
    bool Open() {
        OpenToButtons();
        Tap("btnCollect");
        world.engine.RunFor(2.2);
        return box->progress.has_value() && Shown("popupGiftBox");
    }
    bool Shown(const char* name) const { return Part(name)->activeInHierarchy(); }
    float StoredScore() const { return world.prefs.GetFloat("socre_gif", -1.0f); }
    bool Waiting() const { return world.prefs.GetBool("GIFT_BOX_PENDING", false); }
    // The count-up the result's "WinGift" started runs to its end.
    void Count() { world.engine.RunFor(60.0); }
    PopupGiftBox* box = nullptr;
};

TEST(PopupGiftBox, TheScoreFillsTheBoxUpToItsThresholdAndIsStored) {
    struct Case {
        const char* name;
        int threshold;
        float stored;
        float score;
        bool waiting;  // a full box from an earlier match
        std::string shown;
        bool full;
        float storedAfter;
    };
    const Case cases[] = {
        {"stops at the threshold", 1000, 900, 250, false, "1000/1000", true, 0},
        {"adds the score", 3000, 200, 300, false, "500/3000", false, 500},
        {"a score of 0", 3000, 40, 0, false, "40/3000", false, 40},
        {"a negative score counts down and ends", 3000, 500, -200, false, "300/3000", false, 300},
        {"a waiting box is full at once", 1000, 0, 50, true, "1000/1000", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiftWorld g({c.threshold, 300, 5}, c.score);
        g.world.prefs.SetFloat("socre_gif", c.stored);
        g.world.prefs.SetBool("GIFT_BOX_PENDING", c.waiting);
        ASSERT_TRUE(g.Open());
        g.Count();
        EXPECT_FALSE(g.box->progress->isIncrease);
        EXPECT_EQ(g.Text("giftScoreText"), c.shown);
        EXPECT_EQ(g.box->progress->isGift, c.full);
        EXPECT_FLOAT_EQ(g.StoredScore(), c.storedAfter);
        EXPECT_EQ(g.Waiting(), c.full);
        EXPECT_EQ(g.Shown("btnNoThanks"), c.full);
        EXPECT_EQ(g.Shown("btnContinueGift"), !c.full);
    }
    // No threshold, no box: the result closes after the prize.
    GiftWorld none({0, 300, 5});
    EXPECT_FALSE(none.Open());
    none.world.engine.RunFor(1.0);
    EXPECT_TRUE(none.popup->hidden());
}

TEST(PopupGiftBox, TheAdvertIncreaseCountsTheScoreOnceMore) {
    GiftWorld g({3000, 300, 5});
    g.world.prefs.SetFloat("socre_gif", 200.0f);
    g.ads.rewarded_available = true;
    ASSERT_TRUE(g.Open());
    g.Count();
    EXPECT_EQ(g.Text("giftScoreText"), "500/3000");
    ASSERT_TRUE(g.Shown("btnIncreaseGift"));
    EXPECT_EQ(g.Text("txtIncreaseGift"), "+300");
    g.Tap("btnIncreaseGift");
    g.FinishAdvert(true);
    g.world.engine.RunFor(30.0);
    EXPECT_EQ(g.Text("giftScoreText"), "800/3000");
    EXPECT_FLOAT_EQ(g.StoredScore(), 800.0f);
    // Not offered a second time.
    EXPECT_FALSE(g.Shown("btnIncreaseGift"));
    EXPECT_FALSE(g.Shown("btnIncreaseGiftDisabled"));
    EXPECT_TRUE(g.Shown("btnContinueGift"));
}

TEST(PopupGiftBox, AFullBoxSurvivesAFailedAdvertAndPaysOnceWhenOpened) {
    GiftWorld g({1000, 300, 5});
    g.world.prefs.SetFloat("socre_gif", 900.0f);
    ASSERT_TRUE(g.Open());
    g.Count();
    // The match's prize (100 cash) is paid by now; then no advert ready: the disabled look,
    // until one loads.
    EXPECT_EQ(g.Soft(), 1100);
    EXPECT_TRUE(g.Shown("btnOpenGiftDisabled"));
    g.ads.rewarded_available = true;
    g.ads.listener->OnRewardedAvailable(plat::FakeAdMediation::Info(plat::kAdUnitRewardedVideo));
    ASSERT_TRUE(g.Shown("btnOpenGift"));

    // Closed early: the open button is back and the box still waits, stored.
    g.Tap("btnOpenGift");
    g.FinishAdvert(false);
    EXPECT_TRUE(g.Shown("btnOpenGift"));
    EXPECT_TRUE(g.Waiting());
    EXPECT_EQ(g.Soft(), 1100);

    // Watched: paid at once, the box no longer waits; claiming only flies it.
    g.Tap("btnOpenGift");
    g.FinishAdvert(true);
    EXPECT_EQ(g.Soft(), 1400);
    EXPECT_EQ(g.Hard(), 15);
    EXPECT_FALSE(g.Waiting());
    EXPECT_EQ(g.Text("giftCash"), "+300 cash");
    EXPECT_EQ(g.Text("giftGem"), "+5 gems");
    g.world.engine.RunFor(1.0);
    g.Tap("btnClaimGift");
    g.world.engine.RunFor(3.0);
    EXPECT_EQ(g.Soft(), 1400);
    EXPECT_EQ(g.Hard(), 15);
    EXPECT_FALSE(g.box->progress->Claim(false));
    EXPECT_EQ(g.Sources(),
              (std::vector<std::pair<int64_t, std::string>>{
                  {100, "normal_result"}, {300, "normal_open_gift"}, {5, "normal_open_gift"}}));
    EXPECT_TRUE(g.popup->hidden());
}

TEST(PopupGiftBox, DeclinedOrEmptyGiftsPayNothing) {
    {
        SCOPED_TRACE("no thanks gives the box up");
        GiftWorld g({1000, 300, 5});
        g.world.prefs.SetFloat("socre_gif", 900.0f);
        ASSERT_TRUE(g.Open());
        g.Count();
        g.world.engine.RunFor(1.0);
        g.Tap("btnNoThanks");
        g.world.engine.RunFor(1.0);
        EXPECT_FALSE(g.Waiting());
        EXPECT_FLOAT_EQ(g.StoredScore(), 0.0f);
        EXPECT_EQ(g.Soft(), 1100);  // the match's prize only
        EXPECT_TRUE(g.popup->hidden());
    }
    {
        SCOPED_TRACE("a gift of gems only shows only the gems");
        GiftWorld g({1000, 0, 50});
        g.world.prefs.SetBool("GIFT_BOX_PENDING", true);
        g.ads.rewarded_available = true;
        ASSERT_TRUE(g.Open());
        g.Count();
        g.Tap("btnOpenGift");
        g.FinishAdvert(true);
        EXPECT_FALSE(g.Shown("giftCash"));
        EXPECT_TRUE(g.Shown("giftGem"));
        EXPECT_EQ(g.Text("giftGem"), "+50 gems");
        EXPECT_EQ(g.Soft(), 1100);
        EXPECT_EQ(g.Hard(), 60);
    }
}

}  // namespace
}  // namespace glim
