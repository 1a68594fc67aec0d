/*
 * Checks the wheel's rules without a scene: which table is used, how a number picks a sector, how
 * the turn ends, and when a spin is free. A spin runs from Open through StartWheel, which draws
 * and pays at once, to repeated Turn calls that only show the result. The spin's state lives in
 * the preferences as a date and flags, so separate DailySpin objects and the static day functions
 * see the same day. The tests move a fake clock to cross midnight.
 */
#include "progression/daily_spin.h"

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

// Sector i pays 10 * (i + 1), soft on even and hard on odd indexes, so eight ratios give values 10
// to 80. Sector 0 pays 10 here, which tells it apart from the built-in table's 50.
std::vector<DailySpinRewardData> Table(std::vector<int> ratios) {
    std::vector<DailySpinRewardData> table;
    for (size_t i = 0; i < ratios.size(); ++i) {
        table.push_back({i % 2 ? "HARD" : "SOFT", static_cast<int>(10 * (i + 1)), ratios[i], ""});
    }
    return table;
}

// Turns the wheel frame by frame at 60 frames a second until it stops; returns the ticks.
int TurnToTheEnd(DailySpin& spin) {
    int ticks = 0;
    bool stopped = false;
    // Turn returns the ticks of one frame and sets stopped at the end. The limit of 10000 frames,
    // about 167 seconds of wheel time, makes a wheel that never stops fail the test instead of
    // hanging it.
    for (int frame = 0; frame < 10000 && !stopped; ++frame) ticks += spin.Turn(1.0f / 60, stopped);
    EXPECT_TRUE(stopped);
    return ticks;
}

TEST(DailySpinDraw, EachSectorTakesExactlyItsRatio) {
    test::DailyBed bed;
    DailySpin spin(bed.fake.services);
    spin.data = Table({10, 20, 30, 5, 5, 10, 10, 10});
    // First and last draw of each sector.
    const std::pair<int, int> cases[] = {{0, 0},  {9, 0},  {10, 1}, {29, 1}, {30, 2},
                                         {59, 2}, {60, 3}, {64, 3}, {65, 4}, {70, 5},
                                         {80, 6}, {90, 7}, {99, 7}};
    for (const auto& [r, sector] : cases) EXPECT_EQ(spin.Draw(r), sector) << r;
    // A sector of weight 0 is never drawn.
    spin.data = Table({0, 50, 0, 0, 0, 0, 0, 50});
    EXPECT_EQ(spin.TotalRatio(), 100);
    // Draw 0 must pass over the empty sector 0, and draw 50 must pass over sectors 2 to 6 to reach
    // 7.
    for (int r = 0; r < 100; ++r) EXPECT_EQ(spin.Draw(r), r < 50 ? 1 : 7) << r;
}

TEST(DailySpinTable, OnlyEightNonNegativeRatiosAreUsedElseTheBuiltInTable) {
    struct Case {
        const char* what;
        std::vector<int> ratios;
        bool used;
    };
    // A total of 50 is accepted, so ratios needn't add up to 100. The seven, nine and negative
    // cases do add up to 100, which shows that the count and the sign are checked apart from the
    // total.
    const Case cases[] = {
        {"eight summing to 100", {10, 20, 30, 5, 5, 10, 10, 10}, true},
        {"eight summing to 50", {5, 5, 5, 5, 5, 5, 10, 10}, true},
        {"seven", {10, 20, 30, 5, 5, 10, 20}, false},
        {"nine", {10, 20, 30, 5, 5, 10, 10, 5, 5}, false},
        {"a negative ratio", {10, 20, 30, 5, 5, 10, 40, -20}, false},
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::DailyBed bed;
        bed.remote.dailySpinData.dailySpinRewardData = Table(c.ratios);
        const auto chosen = DailySpin::ChooseTable(bed.fake.services);
        ASSERT_EQ(chosen.size(), 8u);
        if (c.used) {
            EXPECT_EQ(chosen, Table(c.ratios));
        } else {
            EXPECT_EQ(chosen[0].value, 50);  // the built-in jackpot
            EXPECT_EQ(chosen[7].value, 500);
        }
    }
}

TEST(DailySpinTurn, TheWheelStopsOnTheDrawnSectorWhichIsThePrizePaid) {
    test::DailyBed bed;
    DailySpin spin(bed.fake.services);
    spin.Open();
    float previous = 0.0f;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        spin.Get1MoreSpin();
        const int soft = bed.Soft(), hard = bed.Hard();
        ASSERT_TRUE(spin.StartWheel());
        // Copied, so the checks after the turn don't depend on what the wheel holds by then.
        const DailySpinRewardData prize = *spin.Prize();
        // Paid when drawn, before the wheel shows it.
        EXPECT_EQ(bed.Soft() - soft + bed.Hard() - hard, prize.value);
        // With the sum checked above, this also proves that the other currency didn't change.
        EXPECT_EQ(prize.reward_type == "SOFT" ? bed.Soft() - soft : bed.Hard() - hard, prize.value);
        const int ticks = TurnToTheEnd(spin);
        const float k = DailySpin::sectorsAngles[static_cast<size_t>(spin.resultIndex)];
        EXPECT_FLOAT_EQ(spin.angle, k + 1800.0f);
        EXPECT_EQ(spin.ShownSector(), spin.resultIndex);
        const float turned = spin.angle - previous;
        // The turn is 1800 degrees plus the difference between the new and old sector angles.
        // Eight sectors of 45 degrees put two of them at most 315 apart, hence 1485 to 2115.
        EXPECT_GE(turned, 1485.0f);
        EXPECT_LE(turned, 2115.0f);
        // One tick per 45 degrees: 1800 gives 40. The small addition keeps a quotient such as
        // 39.9999 from being cut to 39.
        EXPECT_EQ(ticks, static_cast<int>(turned / 45.0f + 0.001f));
        // After the stop startAngle is the sector's angle without the five whole turns, so the
        // next round is measured from there and angles don't grow from spin to spin.
        previous = spin.startAngle;
        EXPECT_FLOAT_EQ(spin.startAngle, k);
    }
}

TEST(DailySpinDay, OneFreeSpinPerLocalDayAndAdvertsForMore) {
    test::DailyBed bed;
    DailySpin::ResetIfNewDay(bed.fake.services);
    EXPECT_TRUE(DailySpin::SpinAvailable(bed.fake.services));
    DailySpin spin(bed.fake.services);
    spin.Open();
    EXPECT_EQ(bed.prefs().GetString("LAST_SPIN"), "02-12-2026");
    ASSERT_TRUE(spin.StartWheel());
    EXPECT_EQ(bed.fake.analytics.Count("spin_out_of_turn"), 1);
    EXPECT_FALSE(spin.StartWheel());  // still turning
    TurnToTheEnd(spin);
    EXPECT_FALSE(spin.CanSpin());
    EXPECT_FALSE(DailySpin::SpinAvailable(bed.fake.services));

    // An advert spin: available again, not counted as the free one.
    spin.AdvertSpinStarted();
    EXPECT_TRUE(bed.prefs().GetBool("isSpinAds"));
    spin.Get1MoreSpin();
    EXPECT_TRUE(DailySpin::SpinAvailable(bed.fake.services));
    ASSERT_TRUE(spin.StartWheel());
    EXPECT_EQ(bed.fake.analytics.Count("spin_out_of_turn"), 1);
    TurnToTheEnd(spin);

    // Later the same day nothing resets; the next local day both flags clear.
    bed.Advance(13 * kHour);
    DailySpin::ResetIfNewDay(bed.fake.services);
    EXPECT_FALSE(DailySpin::SpinAvailable(bed.fake.services));
    bed.Advance(1 * kHour);
    DailySpin::ResetIfNewDay(bed.fake.services);
    EXPECT_TRUE(DailySpin::SpinAvailable(bed.fake.services));
    EXPECT_FALSE(bed.prefs().GetBool("isSpinAds"));
}

TEST(DailySpinDay, APopupOpenedPastMidnightStillGivesTheNewDaysSpin) {
    // Spun yesterday; the home screen's reset ran before midnight; the popup opens after it.
    test::DailyBed bed;
    bed.prefs().SetString("LAST_SPIN", "01-12-2026");
    bed.prefs().SetBool("isSpin", true);
    DailySpin spin(bed.fake.services);
    // ResetIfNewDay isn't called here, so Open itself has to notice the new day, clear the used
    // spin and store the date.
    spin.Open();
    EXPECT_TRUE(spin.CanSpin());
    EXPECT_EQ(bed.prefs().GetString("LAST_SPIN"), "02-12-2026");
}

TEST(DailySpinDay, TheDeviceClockMovedBackNeverGivesASecondFreeSpin) {
    // After today's free spin the player moves the clock; each step opens the popup again.
    struct Step {
        int64_t move;
        bool freeSpin;
    };
    // The moves add up: a year back and forth, a day back and forth, one day forward to a new
    // date, then two days back and forth. If the stored date followed the clock backwards, each
    // return would look like a later day and free another spin.
    const Step steps[] = {
        {-kYear, false},           {+kYear, false},           {-kDaySeconds, false},
        {+kDaySeconds, false},     {+kDaySeconds, true},  // a real new local day
        {-2 * kDaySeconds, false}, {+2 * kDaySeconds, false},
    };
    test::DailyBed bed;
    DailySpin spin(bed.fake.services);
    spin.Open();
    ASSERT_TRUE(spin.StartWheel());
    TurnToTheEnd(spin);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.move);
        bed.fake.clock.SetDeviceUtc(bed.fake.clock.UtcNow() + static_cast<double>(step.move));
        DailySpin::ResetIfNewDay(bed.fake.services);
        DailySpin popup(bed.fake.services);
        popup.Open();
        EXPECT_EQ(popup.CanSpin(), step.freeSpin);
        if (popup.CanSpin()) {
            ASSERT_TRUE(popup.StartWheel());
            TurnToTheEnd(popup);
        }
    }
}

TEST(DailySpinDates, GregorianDayMonthYear) {
    // Two-digit day and month, four-digit year and dashes are required, and the day must exist:
    // 2024 has a 29 February, 2025 doesn't.
    const std::pair<const char*, bool> cases[] = {
        {"07-03-2025", true},  {"29-02-2024", true}, {"29-02-2025", false},
        {"31-04-2025", false}, {"7-3-2025", false},  {"07/03/2025", false},
        {"aa-bb-cccc", false}, {"", false},          {"07-13-2025", false}};
    for (const auto& [text, ok] : cases) {
        const auto day = DailySpin::ParseDate(text);
        EXPECT_EQ(day.has_value(), ok) << text;
        if (day) {
            EXPECT_EQ(DailySpin::FormatDate(*day), text);
        }
    }
    // 7 March 2025 at 23:30 local time, the device eight hours ahead of UTC.
    test::DailyBed bed(1741390200 - 8 * kHour);
    bed.fake.clock.SetUtcOffset(8 * kHour);
    EXPECT_EQ(DailySpin::FormatDate(DailySpin::LocalToday(bed.fake.services)), "07-03-2025");
}

}  // namespace
}  // namespace glim
