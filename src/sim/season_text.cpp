/*
 * Writes a season as tagged lines and reads it back; both functions must keep the same field order
 * for each tag. Only the closing "E" line makes a text complete, so one cut off before it yields
 * nothing instead of a shorter season.
 */
#include "sim/season_text.h"

#include <cstdio>
#include <sstream>

namespace sim {

std::string SeasonToText(const PlayerSeason& season) {
    std::ostringstream out;
    for (const DayStats& d : season.days) {
        char money[40];
        // Seventeen significant digits bring a double back to the identical value; the stream's
        // default of six would turn 1234.5678 into 1234.57.
        std::snprintf(money, sizeof money, "%.17g", d.moneySpent);
        out << "D " << d.cash << ' ' << d.gems << ' ' << d.trophies << ' ' << d.roadmapLevel << ' '
            << d.itemsOwned << ' ' << d.matches << ' ' << d.wins << ' ' << d.adverts << ' '
            << d.cashSpent << ' ' << d.gemsSpent << ' ' << money << '\n';
    }
    for (const auto& [band, count] : season.bands)
        out << "B " << band << ' ' << count.matches << ' ' << count.wins << '\n';
    for (const auto& [level, day] : season.cityDays) out << "C " << level << ' ' << day << '\n';
    out << "E\n";
    return out.str();
}

std::optional<PlayerSeason> SeasonFromText(const std::string& text) {
    PlayerSeason season;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        char kind = 0;
        in >> kind;
        if (kind == 'E') return season;
        if (kind == 'D') {
            DayStats d;
            in >> d.cash >> d.gems >> d.trophies >> d.roadmapLevel >> d.itemsOwned >> d.matches >>
                d.wins >> d.adverts >> d.cashSpent >> d.gemsSpent >> d.moneySpent;
            season.days.push_back(d);
        } else if (kind == 'B') {
            int band = 0;
            BandCount count;
            in >> band >> count.matches >> count.wins;
            season.bands[band] = count;
        } else if (kind == 'C') {
            int level = 0, day = 0;
            in >> level >> day;
            season.cityDays[level] = day;
        } else {
            return std::nullopt;
        }
        // A missing or non-numeric field sets the fail state and rejects the whole text. Anything
        // after the last expected field is not looked at.
        if (in.fail()) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace sim
