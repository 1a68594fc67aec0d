// glimmora-sim: plays seasons of simulated players with the game's own rules, headless, and
// writes what a designer needs to judge a tuning.
#include <CLI/CLI.hpp>
#include <iostream>

#include "sim/run.h"

int main(int argc, char** argv) {
    CLI::App app{"Plays seasons of simulated players with the game's rules and reports them"};
    sim::RunOptions options;
    app.add_option("--players", options.players, "Players per policy")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--days", options.days, "Days each player plays")->check(CLI::Range(1, 3650));
    // Not checked here: `Run` compares the name with the policy table and returns 2 when nothing
    // matches.
    app.add_option("--policy", options.policy, "casual, regular, grinder, payer or all");
    app.add_option("--seed", options.seed, "Seed of the run: the same seed repeats it exactly");
    app.add_option("--remote", options.remote,
                   "Remote configuration (JSON key -> value) over the built-in defaults")
        ->check(CLI::ExistingFile);
    app.add_option("--out", options.out, "Directory of the report");
    app.add_option("--jobs", options.jobs, "Worker processes (one per core)")
        ->check(CLI::Range(1, 256));
    // The leading "!" makes CLI11 store false when the flag is given, so `charts` keeps its
    // default otherwise.
    app.add_flag("!--no-charts", options.charts, "Write the CSV and the summary only");
    // Returns from main by itself after a parse error or --help, so `Run` sees only options that
    // passed the checks.
    CLI11_PARSE(app, argc, argv);
    // Progress goes to stderr, and the result becomes the exit code.
    return sim::Run(options, std::cerr);
}
