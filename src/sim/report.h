#pragma once
// What a simulated season shows a designer: the players' seasons gathered by policy into
// per-day means, win rates by trophy band, days to each city and to the trophy milestones, and
// a short text summary. Written as CSV and text; the charts are drawn from the CSV by gnuplot.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sim/season.h"

namespace sim {

// Trophy counts the summary reports the days to.
inline constexpr int kMilestones[] = {50, 100, 150};

class Report {
  public:
    void Add(const std::string& policy, const PlayerSeason& season);

    // days.csv, bands.csv, cities.csv and summary.txt into `dir` (made if missing). False, with
    // one line on stderr, when a file cannot be written.
    bool Write(const std::filesystem::path& dir) const;

    std::string DaysCsv() const;
    std::string BandsCsv() const;
    std::string CitiesCsv() const;
    std::string Summary() const;

  private:
    struct PolicyRuns {
        std::string name;
        std::vector<PlayerSeason> seasons;
    };
    // Median over the policy's players of the first day ending at `trophies` or more; 0 when
    // fewer than half of them got there.
    static int MedianDayTo(const PolicyRuns& runs, int trophies);
    // The first day from which the mean daily trophy gain stays below half of the first week's;
    // 0 when it never does.
    static int StallDay(const PolicyRuns& runs);
    // The first day after which the mean items owned grow by less than one item to the end of
    // the season; 0 when they still grow on the last day.
    static int ItemsLevelOffDay(const PolicyRuns& runs);

    std::vector<PolicyRuns> policies_;
};

}  // namespace sim
