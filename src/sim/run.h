#pragma once
// A whole simulation as the command line asks for it: players of one policy or of each, their
// seasons, the report files.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/settings.h"
#include "sim/season.h"

namespace sim {

struct RunOptions {
    int players = 100;
    int days = 30;
    // A policy's name, or "all" for the same number of players of each.
    std::string policy = "all";
    uint64_t seed = 1;
    // A remote-configuration document (key -> value) laid over the built-in defaults; empty for
    // the built-in tuning.
    std::filesystem::path remote;
    std::filesystem::path out = "sim-out";
    // Draws the charts with gnuplot when it is installed.
    bool charts = true;
    // Worker processes playing players side by side; the report is the same for any number.
    int jobs = 1;
};

// The built-in content and settings every player of a run starts from, with the scratch folders
// of the run.
class RunContent {
  public:
    RunContent();
    ~RunContent();
    // False (one line said on stderr) when the built-in content does not read.
    bool ok() const { return ok_; }
    const SeasonContent& content() const { return content_; }

  private:
    std::filesystem::path scratch_;
    std::unique_ptr<plat::Files> files_;
    plat::Settings settings_;
    SeasonContent content_;
    bool ok_ = false;
};

// Plays and writes the report; the progress bar goes to `progress`. Returns the exit status.
int Run(const RunOptions& options, std::ostream& progress);

// The seed of one player: the same for the same run seed, policy and player, whatever else runs.
uint64_t PlayerSeed(uint64_t seed, size_t policy, int player);

}  // namespace sim
