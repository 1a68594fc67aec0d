// The report read off hand-made seasons: milestones, stalls, bands, cities, and the text a
// worker process hands back.
#include "sim/report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/charts.h"
#include "sim/season_text.h"

namespace {

// A season whose day k ends with trophies[k].
sim::PlayerSeason Curve(const std::vector<int>& trophies) {
    // Each day gets 10 matches and 5 wins; the other fields keep their defaults, and tests that
    // need items, bands or cities fill them in afterwards.
    sim::PlayerSeason season;
    for (int t : trophies) {
        sim::DayStats day;
        day.trophies = t;
        day.matches = 10;
        day.wins = 5;
        season.days.push_back(day);
    }
    return season;
}

// The first day already includes one gain: Steps(8, 25) is 25, 50, up to 200, and `from` itself is
// not in the list.
std::vector<int> Steps(int days, int perDay, int from = 0) {
    std::vector<int> out;
    for (int d = 1; d <= days; ++d) out.push_back(from + d * perDay);
    return out;
}

// At 25 a day, 50 trophies are reached on day 2 and 100 on day 4. With three players at 10, 25 and
// 50 a day, 50 is reached on days 5, 2 and 1, so the median is 2. A player who does not get there
// counts as later than any day: for 100 the slow one ends at 80, and the median of never, 4 and 2
// is 4. When two of three never arrive, the median itself is not reached, however quick the third
// is.
TEST(SimReport, MedianDaysToEachMilestone) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> players;
        const char* line;
    };
    const Case cases[] = {
        {"one player, 25 a day", {Steps(8, 25)}, "50: 2, 100: 4, 150: 6"},
        {"the middle one of three counts",
         {Steps(8, 10), Steps(8, 25), Steps(8, 50)},
         "50: 2, 100: 4, 150: 6"},
        {"most never get there",
         {Steps(8, 1), Steps(8, 2), Steps(8, 50)},
         "50: not reached, 100: not reached, 150: not reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Report report;
        for (const auto& curve : c.players) report.Add("regular", Curve(curve));
        EXPECT_NE(report.Summary().find(std::string("median days to trophies ") + c.line),
                  std::string::npos)
            << report.Summary();
    }
}

TEST(SimReport, TheStallIsWhereTheDailyGainDropsForGood) {
    // 10 a day for a week, then 2 a day: stalled from day 8.
    std::vector<int> stalled = Steps(7, 10);
    // These are days 8 to 14, from 72 to 84 trophies. The report names the first slow day and the
    // trophies at its end, hence day 8 and 72.
    for (int d = 1; d <= 7; ++d) stalled.push_back(70 + 2 * d);
    // A dip that recovers is no stall.
    std::vector<int> dip = Steps(7, 10);
    // The gains after day 7 are 1, 1, 18, 10 and 10, so two slow days are followed by a return to
    // the old pace.
    for (int t : {71, 72, 90, 100, 110}) dip.push_back(t);
    sim::Report report;
    report.Add("grinder", Curve(stalled));
    report.Add("casual", Curve(dip));
    const std::string summary = report.Summary();
    EXPECT_NE(summary.find("stalls from day 8 (trophies 72.00)"), std::string::npos) << summary;
    EXPECT_NE(summary.find("casual (1 players, 12 days)\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("no stall"), std::string::npos) << summary;
}

TEST(SimReport, ItemsLevelOffWhenNothingIsLeftToBuy) {
    sim::PlayerSeason full = Curve(Steps(6, 10));
    sim::PlayerSeason growing = full;
    for (size_t d = 0; d < full.days.size(); ++d) {
        // The cap of 12 is first reached at index 3, which is day 4 because the report counts days
        // from 1. The other season keeps gaining 5 a day and must not be called level.
        full.days[d].itemsOwned = std::min(static_cast<int>(d) * 5, 12);  // 0 5 10 12 12 12
        growing.days[d].itemsOwned = static_cast<int>(d) * 5;
    }
    sim::Report report;
    report.Add("regular", full);
    report.Add("grinder", growing);
    const std::string summary = report.Summary();
    EXPECT_NE(summary.find("items owned level off from day 4 at 12.00"), std::string::npos)
        << summary;
    // The search begins at the grinder's heading, so the line found for the regular player above
    // it does not count.
    EXPECT_EQ(summary.find("level off", summary.find("grinder")), std::string::npos) << summary;
}

// Band 0 sums to 4 + 4 matches and 3 + 1 wins, a rate of 50 percent; rates come from summed
// matches and not from averaged players. City 10 was reached on days 2 and 1, and with an even
// number of players the later of the middle two is reported, here 2. The trophies of day 1 average
// (5 + 20) / 2 = 12.5.
TEST(SimReport, BandsAndCitiesAddUpOverPlayers) {
    sim::PlayerSeason a = Curve({5, 12});
    a.bands[0] = {4, 3};
    a.bands[1] = {2, 0};
    a.cityDays[10] = 2;
    sim::PlayerSeason b = Curve({20, 30});
    b.bands[0] = {4, 1};
    b.cityDays[10] = 1;
    b.cityDays[25] = 2;
    sim::Report report;
    report.Add("casual", a);
    report.Add("casual", b);
    EXPECT_EQ(report.BandsCsv(),
              "policy,trophies_from,trophies_to,matches,win_rate\n"
              "casual,0,9,8,50.00\n"
              "casual,10,19,2,0.00\n");
    EXPECT_EQ(report.CitiesCsv(),
              "policy,city_level,players_reached,median_day\n"
              "casual,10,2,2\n"
              "casual,25,1,2\n");
    // Day rows are means over the players.
    EXPECT_NE(report.DaysCsv().find("\n1,casual,2,0.00,0.00,12.50,"), std::string::npos)
        << report.DaysCsv();
}

TEST(SimSeasonText, ASeasonComesBackAsItWent) {
    sim::PlayerSeason season = Curve({3, 9});
    season.days[1].cash = 1234;
    season.days[1].moneySpent = 10.98;
    season.bands[0] = {7, 6};
    season.cityDays[10] = 2;
    // Reading returns an optional, and an empty one equals no season, so a refused text fails here
    // as well. The fractional money must survive the text exactly.
    EXPECT_EQ(sim::SeasonFromText(sim::SeasonToText(season)), season);
    // A season without days is still valid text, unlike the empty string refused in the next test.
    EXPECT_EQ(sim::SeasonFromText(sim::SeasonToText(sim::PlayerSeason{})), sim::PlayerSeason{});
}

TEST(SimSeasonText, BrokenTextIsRefused) {
    // In order: nothing at all, a day row with too few numbers, an unknown row letter, a text
    // without its closing E line, and words where numbers belong.
    for (const char* text : {"", "D 1 2 3\nE\n", "X 1\nE\n", "B 1 2 3\n", "C one two\nE\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(sim::SeasonFromText(text).has_value());
    }
}

TEST(SimCharts, OneLinePerPolicyInEveryChart) {
    const std::string script = sim::ChartScript("casual,payer", true);
    for (const char* png : {"currency.png", "trophies.png", "winrate.png", "cities.png"}) {
        EXPECT_NE(script.find(std::string("set output '") + png + "'"), std::string::npos) << png;
    }
    // Four charts, two policies each.
    size_t lines = 0;
    // Stepping one character past each hit keeps the search from finding the same title forever.
    for (size_t at = 0; (at = script.find("title 'casual'", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 4u);
    // The policy is the second column of days.csv and the first of the others.
    EXPECT_NE(script.find("'days.csv' using 1:(strcol(2) eq 'payer'"), std::string::npos);
    EXPECT_NE(script.find("'bands.csv' using 2:(strcol(1) eq 'payer'"), std::string::npos);
    EXPECT_NE(script.find("'cities.csv' using 2:(strcol(1) eq 'payer'"), std::string::npos);
    // With the second argument false the script must not mention the cities at all.
    EXPECT_EQ(sim::ChartScript("casual", false).find("cities"), std::string::npos);
}

TEST(SimCharts, GnuplotDrawsThePicturesFromTheCsv) {
    if (std::system("command -v gnuplot > /dev/null 2>&1") != 0) GTEST_SKIP() << "no gnuplot";
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("glimmora_sim_charts_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    sim::Report report;
    sim::PlayerSeason season = Curve({10, 20, 30});
    season.bands[0] = {10, 8};
    season.bands[1] = {10, 5};
    season.cityDays[10] = 1;
    report.Add("regular", season);
    // The CSV files have to be written first, because the charts are drawn from them in the same
    // directory.
    ASSERT_TRUE(report.Write(dir));
    ASSERT_TRUE(sim::DrawCharts(dir, "regular"));
    for (const char* png : {"currency.png", "trophies.png", "winrate.png", "cities.png"}) {
        SCOPED_TRACE(png);
        // The size check is a coarse one: it shows that a picture of some substance was written,
        // not what is on it.
        EXPECT_GT(std::filesystem::file_size(dir / png), 1000u);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
