#pragma once
// The report's charts as PNG, drawn by gnuplot from the CSV files beside them.
#include <filesystem>
#include <string>

namespace sim {

// The gnuplot script that draws currency.png, trophies.png, winrate.png and, when some city was
// reached, cities.png from the CSV files of the same directory, one line per policy named in
// `policies` (comma-separated).
std::string ChartScript(const std::string& policies, bool cities);

// Writes charts.gp into `dir` and runs gnuplot there (cities.png only when cities.csv has rows).
// False, with one line on stderr, when gnuplot is missing or fails; the CSV files stay either way.
bool DrawCharts(const std::filesystem::path& dir, const std::string& policies);

}  // namespace sim
