/*
 * Checks the daily login calendar: which day can be claimed, when the next free claim opens, and
 * what a claim pays. The controller works from the remote campaign, server time and two
 * preferences, the count of claimed days and a next-free time stored under a key with the
 * campaign's start date. The fixture supplies the remote values and server time before a test
 * begins, while the DailyLoginReady tests hold one of them back to show that nothing is decided
 * without both.
 */
#include "progression/daily_login_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily_test_support.h"

namespace glim {
namespace {

using test::kDaySeconds;
using test::kHour;
using test::kMorning;
using test::kYear;
using S = DailyElementStatus;
constexpr int kViews = 7;

// The value picks the currency: odd amounts become HARD and even ones SOFT. So 15 is a gem reward
// and 100 a cash reward, which the balance checks below rely on.
DailyLogin Campaign(std::vector<int> values, int start = 1796083200, int end = 1830211200) {
    DailyLogin c;
    c.start_date = start;
    c.end_date = end;
    for (int v : values) c.rewards.push_back({v % 2 ? "HARD" : "SOFT", v});
    return c;
}

struct DailyLoginTest : ::testing::Test {
    DailyLoginTest() {
        bed.remote.dailyLogin = Campaign({100, 15, 5, 400, 10, 800, 30});
        bed.prefs().SetBool("IS_TUT_DONE", true);
        bed.RemoteRead();
        bed.ServerAnswers(kMorning);
    }
    // The number is Campaign's default start date. A test using another start date needs another
    // key.
    std::string NKey() const { return "next_date_reward_event_1796083200"; }

    // Declared before login, which is built from its services.
    test::DailyBed bed;
    DailyLoginController login{bed.fake.services};
};

TEST_F(DailyLoginTest, FirstCampaignOpensWithDayOneFreeAndDayTwoByAdvert) {
    // No next-free time is stored for this campaign, so the old count of 4 does not belong to it
    // and CheckReward sets it back to 0.
    bed.prefs().SetInt("num_day_get_gift", 4);  // left from an earlier campaign
    const auto check = login.CheckReward(kViews);
    EXPECT_TRUE(check.showButton);
    EXPECT_TRUE(check.open);
    EXPECT_EQ(login.NumDayGetGift(), 0);
    EXPECT_EQ(login.Statuses(kViews),
              (std::vector<S>{S::canClaim, S::notClaim, S::notClaim, S::notClaim, S::notClaim,
                              S::notClaim, S::notClaim}));
}

TEST_F(DailyLoginTest, DayTwoBecomesFreeJustAfterTheServerMidnight) {
    const int soft = bed.Soft();
    ASSERT_TRUE(login.Claim(false));
    EXPECT_EQ(bed.Soft(), soft + 100);
    // kMorning is ten hours into the server day, so going back 10 hours and on by one day gives
    // the next midnight.
    const int64_t midnight = kMorning - 10 * kHour + kDaySeconds;
    EXPECT_EQ(login.NextDateReward(), midnight);
    EXPECT_EQ(login.NumDayGetGift(), 1);
    EXPECT_FALSE(login.CheckReward(kViews).open);
    EXPECT_EQ(login.Statuses(kViews)[1], S::nextClaim);

    bed.Advance(static_cast<double>(midnight - kMorning));  // exactly midnight
    // The comparison is strict: at midnight itself the day still waits, and one second later it is
    // free.
    EXPECT_EQ(login.Statuses(kViews)[1], S::nextClaim);
    bed.Advance(1);
    EXPECT_EQ(login.Statuses(kViews)[0], S::claimed);
    EXPECT_EQ(login.Statuses(kViews)[1], S::canClaim);
    EXPECT_TRUE(login.CheckReward(kViews).open);
}

TEST_F(DailyLoginTest, EarlyClaimsByAdvertDoNotMoveTheNextFreeTime) {
    ASSERT_TRUE(login.Claim(false));
    const int64_t n = login.NextDateReward();
    const int hard = bed.Hard();
    // Days 2, 3, 4 claimed at once by three adverts: the next is always offered by advert.
    for (int day = 1; day <= 3; ++day) {
        EXPECT_EQ(login.Statuses(kViews)[static_cast<size_t>(day)], S::nextClaim);
        ASSERT_TRUE(login.Claim(false));
    }
    EXPECT_EQ(login.NumDayGetGift(), 4);
    // Only the free claim sets this time. If the early claims moved it too, three adverts would
    // push the next free day back.
    EXPECT_EQ(login.NextDateReward(), n);
    // Days 2 and 3 pay 15 and 5 gems. Day 4 pays 400, an even amount, so it goes to the cash
    // balance instead.
    EXPECT_EQ(bed.Hard(), hard + 15 + 5);
}

TEST_F(DailyLoginTest, DoublingFifteenCreditsThirty) {
    ASSERT_TRUE(login.Claim(false));
    const int hard = bed.Hard();
    ASSERT_TRUE(login.Claim(true));  // day 2: 15 gems
    EXPECT_EQ(bed.Hard(), hard + 30);
}

TEST_F(DailyLoginTest, DueOnlyWhileAShownDayIsLeft) {
    // Nine rewards, seven day views: with seven claimed nothing is shown to claim.
    bed.remote.dailyLogin = Campaign({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Puts the next free time an hour in the past, so that the count alone decides whether
    // something is due.
    bed.prefs().SetInt(NKey(), static_cast<int>(kMorning - kHour));
    // With 6 claimed, the seventh view is still open; with 7 claimed, the next reward has no view,
    // although the campaign has nine.
    for (int k : {6, 7}) {
        bed.prefs().SetInt("num_day_get_gift", k);
        EXPECT_EQ(login.CheckReward(kViews).open, k < kViews) << k;
        EXPECT_EQ(login.Statuses(kViews).size(), 7u);
    }
    // The loop left the count at 7, so with nine views the eighth reward is shown and due.
    EXPECT_TRUE(login.CheckReward(9).open);
    // The whole campaign claimed: nothing due, nothing to claim.
    bed.prefs().SetInt("num_day_get_gift", 9);
    EXPECT_FALSE(login.CheckReward(9).open);
    EXPECT_FALSE(login.Claim(false));
}

TEST_F(DailyLoginTest, WithoutTheTutorialThereIsNoButtonAndNoCalendar) {
    bed.prefs().SetBool("IS_TUT_DONE", false);
    const auto check = login.CheckReward(kViews);
    EXPECT_FALSE(check.showButton);
    EXPECT_FALSE(check.open);
}

TEST_F(DailyLoginTest, OutsideTheCampaignDatesTheButtonHides) {
    struct Case {
        int start, end;
        bool inside;
    };
    const int today = static_cast<int>(kMorning);
    const Case cases[] = {
        {today + static_cast<int>(kDaySeconds), today + 9 * static_cast<int>(kDaySeconds), false},
        {today + 3600, today + 9 * static_cast<int>(kDaySeconds), true},      // from its midnight
        {today - 9 * static_cast<int>(kDaySeconds), today - 5 * 3600, true},  // to the next one
        {today - 9 * static_cast<int>(kDaySeconds),
         today - static_cast<int>(kDaySeconds) - 11 * 3600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        bed.remote.dailyLogin = Campaign({100, 200}, c.start, c.end);
        const auto check = login.CheckReward(kViews);
        EXPECT_EQ(check.showButton, c.inside);
        EXPECT_EQ(check.open, c.inside);
    }
}

TEST(DailyLoginReady, SlowRemoteValuesKeepTheCount) {
    test::DailyBed bed;
    bed.prefs().SetBool("IS_TUT_DONE", true);
    // The remote campaign (another start date than the built-in one) has 3 days claimed.
    const DailyLogin remoteCampaign = Campaign({10, 20, 30, 40, 50}, 1796083200 + 86400);
    bed.prefs().SetInt("next_date_reward_event_" + std::to_string(remoteCampaign.start_date),
                       static_cast<int>(kMorning - kHour));
    bed.prefs().SetInt("num_day_get_gift", 3);
    bed.ServerAnswers(kMorning);
    DailyLoginController login(bed.fake.services);
    // Guards the setup: if both campaigns shared a start date, they would share a key and the test
    // would prove nothing.
    ASSERT_NE(bed.remote.dailyLogin.start_date, remoteCampaign.start_date);
    // Before the remote values: nothing is decided and the count stays.
    EXPECT_FALSE(login.Ready());
    EXPECT_FALSE(login.CheckReward(kViews).open);
    EXPECT_FALSE(login.Claim(false));
    // Had the built-in campaign been used, its missing key would have reset this count, and three
    // claimed days would be lost.
    EXPECT_EQ(bed.prefs().GetInt("num_day_get_gift"), 3);
    bed.remote.dailyLogin = remoteCampaign;
    bed.RemoteRead();
    EXPECT_TRUE(login.CheckReward(kViews).open);
    EXPECT_EQ(bed.prefs().GetInt("num_day_get_gift"), 3);
    EXPECT_EQ(login.Statuses(kViews)[3], S::canClaim);
}

TEST(DailyLoginReady, NoServerTimeDecidesNothing) {
    test::DailyBed bed;
    bed.prefs().SetBool("IS_TUT_DONE", true);
    bed.RemoteRead();
    DailyLoginController login(bed.fake.services);
    EXPECT_FALSE(login.CheckReward(kViews).open);
    EXPECT_FALSE(login.Claim(false));
    // Even the reset to 0 must wait for server time, so the key is not written.
    EXPECT_FALSE(bed.prefs().HasKey("num_day_get_gift"));
}

TEST_F(DailyLoginTest, MovingTheDeviceClockGivesNoExtraDay) {
    ASSERT_TRUE(login.Claim(false));
    // The moves add up to +1, 0, -1 and 0 years from the start, so the clock is tried ahead,
    // behind and back in place.
    for (int64_t move : {+kYear, -kYear, -kYear, +kYear}) {
        SCOPED_TRACE(move);
        bed.fake.clock.SetDeviceUtc(bed.fake.clock.UtcNow() + static_cast<double>(move));
        EXPECT_FALSE(login.CheckReward(kViews).open);
        EXPECT_EQ(login.Statuses(kViews)[1], S::nextClaim);
    }
    EXPECT_EQ(login.NumDayGetGift(), 1);
}

}  // namespace
}  // namespace glim
