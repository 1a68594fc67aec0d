/*
 * Gathers finished seasons by policy and turns them into three CSV tables and a text summary.
 * `Add` fills `policies_`, and the const methods compute everything afresh from it, mostly through
 * `Mean`, so seasons have to be added before anything is written. Days are indexes from 0 inside
 * and numbers from 1 in the output. Policies appear in the order they were first added, which
 * keeps the files repeatable when the caller adds in a fixed order.
 */
#include "sim/report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace sim {

namespace fs = std::filesystem;

namespace {

// Fixed two decimals, whatever the locale: the same run always writes the same bytes.
std::string Num(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// An empty text for no matches leaves the CSV cell blank, so "no data" is not mistaken for a win
// rate of 0. The 100.0 comes first to make the division a floating-point one.
std::string Percent(int part, int whole) {
    return whole > 0 ? Num(100.0 * part / whole) : "";
}

// The means of one day over the players of a policy.
struct MeanDay {
    double cash = 0, gems = 0, trophies = 0, roadmapLevel = 0, itemsOwned = 0;
    double matches = 0, adverts = 0, cashSpent = 0, gemsSpent = 0, moneySpent = 0;
    int allMatches = 0, allWins = 0;
};

// Adds up the players who have this day and divides by their number. `allMatches` and `allWins`
// stay totals, so the win rate is pooled: 5 wins of 10 and 24 of 30 give 29 of 40, or 72.5, not
// the 65 that averaging 50 and 80 would give.
MeanDay Mean(const std::vector<PlayerSeason>& seasons, size_t day) {
    MeanDay mean;
    int players = 0;
    for (const PlayerSeason& season : seasons) {
        // A shorter season is left out of both the sum and the divisor, rather than counted as
        // zero.
        if (day >= season.days.size()) continue;
        const DayStats& d = season.days[day];
        ++players;
        mean.cash += d.cash;
        mean.gems += d.gems;
        mean.trophies += d.trophies;
        mean.roadmapLevel += d.roadmapLevel;
        mean.itemsOwned += d.itemsOwned;
        mean.matches += d.matches;
        mean.adverts += d.adverts;
        mean.cashSpent += d.cashSpent;
        mean.gemsSpent += d.gemsSpent;
        mean.moneySpent += d.moneySpent;
        mean.allMatches += d.matches;
        mean.allWins += d.wins;
    }
    if (players > 0) {
        // A new averaged field must be added to this list too, or it stays a sum over the players.
        for (double* field :
             {&mean.cash, &mean.gems, &mean.trophies, &mean.roadmapLevel, &mean.itemsOwned,
              &mean.matches, &mean.adverts, &mean.cashSpent, &mean.gemsSpent, &mean.moneySpent}) {
            *field /= players;
        }
    }
    return mean;
}

// The longest season decides, so days that only some players have are still reported.
size_t DayCount(const std::vector<PlayerSeason>& seasons) {
    size_t days = 0;
    for (const PlayerSeason& season : seasons) days = std::max(days, season.days.size());
    return days;
}

// Looks for the first day that ends at the mark, even if trophies drop below it later. 0 can mean
// "never" because real days start at 1.
int FirstDayAt(const PlayerSeason& season, int trophies) {
    for (size_t day = 0; day < season.days.size(); ++day) {
        if (season.days[day].trophies >= trophies) return static_cast<int>(day) + 1;
    }
    return 0;
}

}  // namespace

void Report::Add(const std::string& policy, const PlayerSeason& season) {
    auto it = std::find_if(policies_.begin(), policies_.end(),
                           [&](const PolicyRuns& runs) { return runs.name == policy; });
    // `insert` returns the position of the new entry, so `it` is valid even when the vector had to
    // move its elements.
    if (it == policies_.end()) it = policies_.insert(policies_.end(), PolicyRuns{policy, {}});
    it->seasons.push_back(season);
}

std::string Report::DaysCsv() const {
    std::ostringstream out;
    out << "day,policy,players,cash,gems,trophies,roadmap_level,items_owned,matches,win_rate,"
           "adverts,cash_spent,gems_spent,money_spent\n";
    for (const PolicyRuns& runs : policies_) {
        for (size_t day = 0; day < DayCount(runs.seasons); ++day) {
            const MeanDay m = Mean(runs.seasons, day);
            // The third column is the number of all the policy's seasons, not of those that
            // reached this day.
            out << day + 1 << ',' << runs.name << ',' << runs.seasons.size() << ',' << Num(m.cash)
                << ',' << Num(m.gems) << ',' << Num(m.trophies) << ',' << Num(m.roadmapLevel) << ','
                << Num(m.itemsOwned) << ',' << Num(m.matches) << ','
                << Percent(m.allWins, m.allMatches) << ',' << Num(m.adverts) << ','
                << Num(m.cashSpent) << ',' << Num(m.gemsSpent) << ',' << Num(m.moneySpent) << '\n';
        }
    }
    return out.str();
}

// Adds the band counts of all players before taking the rate, so someone with many matches weighs
// more. Bands without an entry in any season get no row.
std::string Report::BandsCsv() const {
    std::ostringstream out;
    out << "policy,trophies_from,trophies_to,matches,win_rate\n";
    for (const PolicyRuns& runs : policies_) {
        std::map<int, BandCount> bands;
        for (const PlayerSeason& season : runs.seasons) {
            for (const auto& [band, count] : season.bands) {
                bands[band].matches += count.matches;
                bands[band].wins += count.wins;
            }
        }
        for (const auto& [band, count] : bands) {
            // Both bounds are inclusive. With a band width of 10, band 3 would be written as 30 to
            // 39.
            out << runs.name << ',' << band * kTrophyBand << ',' << (band + 1) * kTrophyBand - 1
                << ',' << count.matches << ',' << Percent(count.wins, count.matches) << '\n';
        }
    }
    return out.str();
}

std::string Report::CitiesCsv() const {
    std::ostringstream out;
    out << "policy,city_level,players_reached,median_day\n";
    for (const PolicyRuns& runs : policies_) {
        // Collected first so that each level gets one row, in ascending order, however many
        // players reached it.
        std::set<int> levels;
        for (const PlayerSeason& season : runs.seasons) {
            for (const auto& [level, day] : season.cityDays) levels.insert(level);
        }
        for (int level : levels) {
            std::vector<int> days;
            for (const PlayerSeason& season : runs.seasons) {
                if (auto it = season.cityDays.find(level); it != season.cityDays.end())
                    days.push_back(it->second);
            }
            std::sort(days.begin(), days.end());
            // The median covers only players who reached the city, and `days` has at least one
            // entry because the level came from one of these seasons. An even count takes the
            // upper middle: of 4, 6, 9 and 12 it writes 9.
            out << runs.name << ',' << level << ',' << days.size() << ',' << days[days.size() / 2]
                << '\n';
        }
    }
    return out.str();
}

int Report::MedianDayTo(const PolicyRuns& runs, int trophies) {
    std::vector<int> days;
    for (const PlayerSeason& season : runs.seasons) {
        const int day = FirstDayAt(season, trophies);
        // A player who never got there sorts last instead of being dropped, so the median speaks
        // for the whole policy.
        days.push_back(day > 0 ? day : std::numeric_limits<int>::max());
    }
    if (days.empty()) return 0;
    std::sort(days.begin(), days.end());
    // The lower middle. With days 3, 5, never, never the index is 1 and the answer 5, since half
    // did arrive; with 3, never, never it is "never" and the result 0.
    const int median = days[(days.size() - 1) / 2];
    return median == std::numeric_limits<int>::max() ? 0 : median;
}

// Needs a full first week and at least one day after it, so a season under 8 days gives 0.
// Example: 35 mean trophies after day 7 make 5 a day and a limit of 2.5. If days 8, 9 and 10 gain
// 3, 2 and 1, day 8 fails, days 9 and 10 both stay below, and the result is 9.
int Report::StallDay(const PolicyRuns& runs) {
    const size_t count = DayCount(runs.seasons);
    if (count < 8) return 0;
    std::vector<double> trophies(count);
    for (size_t day = 0; day < count; ++day) trophies[day] = Mean(runs.seasons, day).trophies;
    const double firstWeek = trophies[6] / 7.0;
    // Without a gain in the first week there is no pace to compare with.
    if (firstWeek <= 0.0) return 0;
    for (size_t from = 7; from < count; ++from) {
        bool stays = true;
        for (size_t day = from; day < count && stays; ++day) {
            stays = trophies[day] - trophies[day - 1] < firstWeek / 2.0;
        }
        if (stays) return static_cast<int>(from) + 1;
    }
    return 0;
}

// Measures each day against the final one. Means of 4, 8, 9.5 and 10 differ from the last by 6, 2
// and 0.5, so the answer is day 3.
int Report::ItemsLevelOffDay(const PolicyRuns& runs) {
    const size_t count = DayCount(runs.seasons);
    if (count < 2) return 0;
    const double last = Mean(runs.seasons, count - 1).itemsOwned;
    // Stops before the last day, whose difference from itself is 0 and would always match.
    for (size_t day = 0; day + 1 < count; ++day) {
        if (last - Mean(runs.seasons, day).itemsOwned < 1.0) return static_cast<int>(day) + 1;
    }
    return 0;
}

std::string Report::Summary() const {
    std::ostringstream out;
    for (const PolicyRuns& runs : policies_) {
        const size_t days = DayCount(runs.seasons);
        // The check keeps `days - 1` from wrapping around to a huge index when there are no days.
        const MeanDay last = days > 0 ? Mean(runs.seasons, days - 1) : MeanDay{};
        // The win rate covers the whole season, while the other figures on that line are means of
        // the last day.
        int matches = 0, wins = 0;
        for (const PlayerSeason& season : runs.seasons) {
            for (const DayStats& d : season.days) {
                matches += d.matches;
                wins += d.wins;
            }
        }
        out << runs.name << " (" << runs.seasons.size() << " players, " << days << " days)\n";
        out << "  after day " << days << ": trophies " << Num(last.trophies) << ", cash "
            << Num(last.cash) << ", gems " << Num(last.gems) << ", items " << Num(last.itemsOwned)
            << ", win rate " << Percent(wins, matches) << "%\n";
        out << "  median days to trophies";
        for (int milestone : kMilestones) {
            const int day = MedianDayTo(runs, milestone);
            out << ' ' << milestone << ": " << (day > 0 ? std::to_string(day) : "not reached");
            // Compares values, not positions, to leave out the final comma, so the milestones have
            // to be distinct.
            if (milestone != kMilestones[std::size(kMilestones) - 1]) out << ',';
        }
        out << '\n';
        const int stall = StallDay(runs);
        if (stall > 0) {
            const MeanDay at = Mean(runs.seasons, static_cast<size_t>(stall - 1));
            out << "  stalls from day " << stall << " (trophies " << Num(at.trophies)
                << "): the daily trophy gain stays under half of the first week's\n";
        } else {
            out << "  no stall: the daily trophy gain stays above half of the first week's\n";
        }
        if (const int flat = ItemsLevelOffDay(runs); flat > 0) {
            out << "  items owned level off from day " << flat << " at " << Num(last.itemsOwned)
                << ": nothing more she would buy\n";
        }
    }
    return out.str();
}

bool Report::Write(const fs::path& dir) const {
    std::error_code error;
    // With an error code the call does not throw; a directory that could not be made shows up
    // below, when the first file fails to open.
    fs::create_directories(dir, error);
    // All four texts are built before the first file is opened. If a later file fails, those
    // already written stay.
    const std::pair<const char*, std::string> files[] = {{"days.csv", DaysCsv()},
                                                         {"bands.csv", BandsCsv()},
                                                         {"cities.csv", CitiesCsv()},
                                                         {"summary.txt", Summary()}};
    for (const auto& [name, text] : files) {
        std::ofstream file(dir / name, std::ios::binary);
        file << text;
        if (!file) {
            std::cerr << "glimmora-sim: cannot write " << (dir / name).string() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace sim
