/*
 * Turns the report's CSV files into PNG charts by writing a gnuplot script and running gnuplot on
 * it. `ChartScript` builds the text and lets `Lines` add one curve per policy, while `DrawCharts`
 * decides whether a city chart is possible, saves the script and waits for the child process. The
 * column numbers here must follow the headers written in report.cpp, since gnuplot selects by
 * position.
 */
#include "sim/charts.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

extern char** environ;

namespace sim {

namespace {

// One line per policy over `file`; `y` is a gnuplot column expression. Rows of other policies
// are NaN, which gnuplot leaves out.
std::string Lines(const std::string& policies, const std::string& file, int policyColumn,
                  const std::string& x, const std::string& y, const std::string& style) {
    std::ostringstream plot;
    std::istringstream names(policies);
    std::string name;
    bool first = true;
    while (std::getline(names, name, ',')) {
        // For "casual" and cash this gives plot 'days.csv' using 1:(strcol(2) eq 'casual' ? $4 :
        // NaN) with its style and title. Later policies follow after a comma, because a second
        // "plot" would start a new picture in the same output.
        plot << (first ? "plot " : ", ") << "'" << file << "' using " << x << ":(strcol("
             << policyColumn << ") eq '" << name << "' ? " << y << " : NaN) " << style << " title '"
             << name << "'";
        first = false;
    }
    return plot.str() + "\n";
}

}  // namespace

std::string ChartScript(const std::string& policies, bool cities) {
    std::ostringstream gp;
    gp << "set terminal pngcairo size 900,560 font 'DejaVu Sans,11'\n"
          "set datafile separator ','\n"
          "set key top left\n"
          "set grid\n"
          "set xlabel 'day'\n";
    // In days.csv the policy is column 2, cash is 4 and trophies are 6; inserting a column before
    // them shifts these numbers.
    gp << "set output 'currency.png'\nset title 'Cash over the days (mean per player)'\n"
          "set ylabel 'cash'\n"
       << Lines(policies, "days.csv", 2, "1", "$4", "with lines lw 2");
    gp << "set output 'trophies.png'\nset title 'Trophies over the days (mean per player)'\n"
          "set ylabel 'trophies'\n"
       << Lines(policies, "days.csv", 2, "1", "$6", "with lines lw 2");
    // bands.csv: policy,trophies_from,...; cities.csv: policy,city_level,players,median_day
    gp << "set output 'winrate.png'\nset title 'Win rate by trophy band'\n"
          "set xlabel 'trophies at the start of the match'\nset ylabel 'win rate (%)'\n"
          "set yrange [0:100]\nset key bottom right\n"
       << Lines(policies, "bands.csv", 1, "2", "$5", "with linespoints lw 2");
    // A short season may reach no city: gnuplot refuses a chart without points.
    if (!cities) return gp.str();
    // Settings persist from chart to chart, so the 0 to 100 range and the key position of the
    // win-rate chart have to be undone here.
    gp << "set output 'cities.png'\nset title 'Time to each city (median day)'\n"
          "set xlabel 'city (roadmap level)'\nset ylabel 'day'\nset autoscale y\n"
          "set key top left\n"
       << Lines(policies, "cities.csv", 1, "2", "$4", "with linespoints lw 2");
    return gp.str();
}

bool DrawCharts(const std::filesystem::path& dir, const std::string& policies) {
    // The header counts as a line, so 1 means no city was reached and 2 or more means there is
    // something to plot.
    int cityLines = 0;
    {
        std::ifstream csv(dir / "cities.csv");
        for (std::string line; std::getline(csv, line);) ++cityLines;
    }
    {
        // The inner scope closes the stream, which flushes the script to disk before gnuplot opens
        // it.
        std::ofstream script(dir / "charts.gp", std::ios::binary);
        script << ChartScript(policies, cityLines > 1);
        if (!script) {
            std::cerr << "glimmora-sim: cannot write " << (dir / "charts.gp").string() << "\n";
            return false;
        }
    }
    // gnuplot runs inside the report's directory on a fixed script name: nothing of the command
    // line reaches its arguments.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // Writable arrays, because argv takes `char*` and a string literal does not convert to that.
    char program[] = "gnuplot";
    char script[] = "charts.gp";
    char* argv[] = {program, script, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: `pid` is valid only after a successful spawn, and the exit code can be
    // read only once the child is known to have exited normally.
    if (spawned != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::cerr << "glimmora-sim: gnuplot did not draw the charts (is it installed? "
                     "scripts/setup installs it); the CSV files are written\n";
        return false;
    }
    return true;
}

}  // namespace sim
