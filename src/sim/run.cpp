#include "sim/run.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/desktop/desktop_files.h"
#include "platform/desktop/http_remote_config.h"
#include "platform/log.h"
#include "sim/report.h"
#include "sim/season.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

bool ReadRemote(const fs::path& file, RemoteValues& out) {
    if (file.empty()) return true;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto values = in ? plat::ParseRemoteDocument(text) : std::nullopt;
    if (!values) {
        std::cerr << "glimmora-sim: " << file.string()
                  << " is not a remote configuration (a JSON object of key -> value)\n";
        return false;
    }
    out = std::move(*values);
    return true;
}

// "[#####     ] 120/400 players, 850 matches/s", redrawn in place.
class ProgressBar {
  public:
    ProgressBar(std::ostream& out, int total) : out_(out), total_(total) {}
    void Done(int players, long long matches) {
        const auto now = std::chrono::steady_clock::now();
        if (players < total_ && now - shown_ < std::chrono::milliseconds(200)) return;
        shown_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        constexpr int kWidth = 30;
        const int filled = total_ > 0 ? kWidth * players / total_ : kWidth;
        out_ << "\r[" << std::string(static_cast<size_t>(filled), '#')
             << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] " << players << '/'
             << total_ << " players, "
             << static_cast<long long>(seconds > 0 ? matches / seconds : 0) << " matches/s"
             << std::flush;
        if (players == total_) out_ << '\n';
    }

  private:
    std::ostream& out_;
    int total_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point shown_{};
};

}  // namespace

uint64_t PlayerSeed(uint64_t seed, size_t policy, int player) {
    // splitmix64 over the three numbers: neighbouring players get unrelated streams.
    uint64_t z = seed ^ (static_cast<uint64_t>(policy) << 40) ^ static_cast<uint64_t>(player);
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Run(const RunOptions& options, std::ostream& progress) {
    std::vector<size_t> chosen;
    for (size_t i = 0; i < Policies().size(); ++i) {
        if (options.policy == "all" || options.policy == Policies()[i].name) chosen.push_back(i);
    }
    if (chosen.empty()) {
        std::cerr << "glimmora-sim: no policy named " << options.policy << "\n";
        return 2;
    }
    RemoteValues remote;
    if (!ReadRemote(options.remote, remote)) return 2;

    const fs::path scratch = fs::temp_directory_path() / "glimmora_sim";
    plat::DesktopFiles files(plat::FileLocations{scratch / "data", scratch / "cache", {}});
    SeasonContent content;
    if (!LoadContent(files, content)) return 1;

    // The game's one-line notes about controllers a headless season has no screen for are not
    // what a designer reads here.
    plat::Log().set_level(spdlog::level::err);
    Report report;
    ProgressBar bar(progress, options.players * static_cast<int>(chosen.size()));
    int done = 0;
    long long matches = 0;
    for (size_t policy : chosen) {
        for (int player = 0; player < options.players; ++player) {
            SeasonSetup setup{&content, &remote, options.days,
                              PlayerSeed(options.seed, policy, player)};
            PlayerSeason season = PlaySeason(setup, Policies()[policy]);
            for (const DayStats& day : season.days) matches += day.matches;
            report.Add(Policies()[policy].name, season);
            bar.Done(++done, matches);
        }
    }
    if (!report.Write(options.out)) return 1;
    return 0;
}

}  // namespace sim
