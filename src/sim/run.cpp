/*
 * Runs a whole simulation: picks the policies, loads the content, plays one season per seat and
 * writes the report and charts. `PlaySeats` works in this process or spreads the seats over forked
 * workers that send seasons back as text through pipes, with the parent as the only writer of
 * `seasons`. Content and remote values are loaded before the fork, so each worker inherits them.
 * Seeds depend on policy and player alone, which makes the result independent of the number of
 * jobs.
 */
#include "sim/run.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/desktop/desktop_files.h"
#include "platform/desktop/http_remote_config.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "sim/charts.h"
#include "sim/report.h"
#include "sim/season.h"
#include "sim/season_text.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// No file is a valid choice and leaves `out` empty, so the built-in defaults apply. An unreadable
// file and a malformed document both end in the same message.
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
        // Redraws at most every 200 ms, but lets the final call through so the bar ends full.
        if (players < total_ && now - shown_ < std::chrono::milliseconds(200)) return;
        shown_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        constexpr int kWidth = 30;
        // Multiplies before dividing, as 120 / 400 alone would be 0 in integers; 30 * 120 / 400
        // fills 9 of the 30 places.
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

// One simulated player of the run, in report order.
struct Seat {
    size_t policy = 0;
    int player = 0;
};

long long Matches(const PlayerSeason& season) {
    long long matches = 0;
    for (const DayStats& day : season.days) matches += day.matches;
    return matches;
}

// A pipe may take only part of the text, so it goes on from `sent` until everything is written. An
// interrupted call is repeated, and any other failure ends the worker's job.
bool WriteAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Plays every seat, `jobs` worker processes at a time (each player is a whole game with its own
// long-lived controllers, so players run side by side only as separate processes). Each seat's
// season lands at its own index: the result does not depend on which worker played it.
bool PlaySeats(const std::vector<Seat>& seats, const SeasonSetup& base, int jobs,
               std::vector<PlayerSeason>& seasons, ProgressBar& bar) {
    seasons.assign(seats.size(), {});
    int done = 0;
    long long matches = 0;
    // Shared by the single-process path and the workers, so both play a seat in exactly the same
    // way.
    auto play = [&](size_t index) {
        SeasonSetup setup = base;
        // Uses the index in the full policy table, so a policy run alone repeats the players it
        // has in a run of "all".
        setup.seed = PlayerSeed(base.seed, seats[index].policy, seats[index].player);
        return PlaySeason(setup, Policies()[seats[index].policy]);
    };
    if (jobs <= 1) {
        for (size_t i = 0; i < seats.size(); ++i) {
            seasons[i] = play(i);
            matches += Matches(seasons[i]);
            bar.Done(++done, matches);
        }
        return true;
    }

    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Worker> workers;
    for (int w = 0; w < jobs; ++w) {
        int ends[2];
        if (pipe(ends) != 0) return false;
        const pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            close(ends[0]);
            bool ok = true;
            // Seats are dealt out in strides: with 4 jobs, worker 1 plays 1, 5, 9 and so on. This
            // mixes policies among the workers without any talk between them. A worker beyond the
            // last seat plays nothing and exits with 0.
            for (size_t i = static_cast<size_t>(w); i < seats.size() && ok;
                 i += static_cast<size_t>(jobs)) {
                ok = WriteAll(ends[1], "S " + std::to_string(i) + "\n" + SeasonToText(play(i)));
            }
            close(ends[1]);
            // Leaves at once without unwinding. Returning instead would run the destructor of
            // `RunContent` in the child and delete the scratch folder the others share.
            _exit(ok ? 0 : 1);
        }
        // The parent must drop its copy of the write end, and before the next fork, so that no
        // later worker inherits it. Otherwise end of file would not arrive when this worker
        // finishes.
        close(ends[1]);
        workers.push_back({pid, ends[0], {}});
    }

    bool ok = true;
    size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        // Finished workers stay in the list with fd -1, which poll ignores, so `fds[k]` keeps
        // matching `workers[k]`.
        for (const Worker& worker : workers) fds.push_back({worker.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (size_t k = 0; k < workers.size(); ++k) {
            Worker& worker = workers[k];
            if (worker.fd < 0 || fds[k].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            // End of file and a read error both retire the worker here; whether it succeeded is
            // judged by its exit status and the final count.
            if (n <= 0) {
                close(worker.fd);
                worker.fd = -1;
                --open;
                continue;
            }
            worker.pending.append(buffer, static_cast<size_t>(n));
            // Complete seasons: "S index" ... "E".
            for (size_t end; (end = worker.pending.find("E\n")) != std::string::npos;) {
                // One read may bring half a season or several, so `pending` keeps the rest for
                // later. The framing relies on "E" before a newline occurring only at the end of a
                // season's text.
                const std::string record = worker.pending.substr(0, end + 2);
                worker.pending.erase(0, end + 2);
                const size_t newline = record.find('\n');
                // Starts out of range, so an index that cannot be parsed is rejected by the check
                // below.
                size_t index = seats.size();
                std::istringstream(record.substr(2, newline - 2)) >> index;
                auto season = SeasonFromText(record.substr(newline + 1));
                if (record.rfind("S ", 0) != 0 || index >= seats.size() || !season) {
                    ok = false;
                    // Goes on reading after a bad record, since a worker facing a full pipe would
                    // block and never exit.
                    continue;
                }
                seasons[index] = std::move(*season);
                matches += Matches(seasons[index]);
                bar.Done(++done, matches);
            }
        }
    }
    for (const Worker& worker : workers) {
        int status = 0;
        waitpid(worker.pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // The count catches a run whose workers all exited with 0 but delivered fewer seasons than
    // there are seats.
    return ok && done == static_cast<int>(seats.size());
}

}  // namespace

RunContent::RunContent()
    : scratch_(fs::temp_directory_path() / "glimmora_sim" / std::to_string(getpid())),
      settings_(plat::Settings::Load(plat::Settings::BuiltinPath())) {
    // One folder per run: two runs at once never share a paying player's store records.
    files_ = std::make_unique<plat::DesktopFiles>(
        plat::FileLocations{scratch_ / "data", scratch_ / "cache", {}});
    // Points into this object, so `content_` is usable only while the object lives and stays where
    // it is.
    content_.settings = &settings_;
    content_.storeDir = scratch_ / "stores";
    ok_ = LoadContent(*files_, content_);
}

RunContent::~RunContent() {
    // The file service goes first, before the folders it was given are removed.
    files_.reset();
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
}

uint64_t PlayerSeed(uint64_t seed, size_t policy, int player) {
    // splitmix64 over the three numbers: neighbouring players get unrelated streams.
    uint64_t z = seed ^ (static_cast<uint64_t>(policy) << 40) ^ static_cast<uint64_t>(player);
    // For one run seed the inputs differ for every seat: the policy sits from bit 40 up and the
    // player number stays below bit 31. The steps that follow are reversible, so different inputs
    // cannot end in the same seed.
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Returns 2 for a request it cannot use, such as an unknown policy or a bad remote file, 1 when
// loading, playing or writing fails, and 0 otherwise.
int Run(const RunOptions& options, std::ostream& progress) {
    std::vector<Seat> seats;
    std::string names;
    for (size_t i = 0; i < Policies().size(); ++i) {
        if (options.policy != "all" && options.policy != Policies()[i].name) continue;
        names += (names.empty() ? "" : ",") + std::string(Policies()[i].name);
        for (int player = 0; player < options.players; ++player) seats.push_back({i, player});
    }
    if (names.empty()) {
        std::cerr << "glimmora-sim: no policy named " << options.policy << "\n";
        return 2;
    }
    RemoteValues remote;
    if (!ReadRemote(options.remote, remote)) return 2;

    const RunContent content;
    if (!content.ok()) return 1;

    // The game's one-line notes about controllers a headless season has no screen for are not
    // what a designer reads here.
    plat::Log().set_level(spdlog::level::err);
    ProgressBar bar(progress, static_cast<int>(seats.size()));
    std::vector<PlayerSeason> seasons;
    // Holds pointers to `content` and `remote`, which therefore have to outlive the call to
    // `PlaySeats`.
    const SeasonSetup base{&content.content(), &remote, options.days, options.seed};
    if (!PlaySeats(seats, base, options.jobs, seasons, bar)) {
        std::cerr << "glimmora-sim: a worker process failed; no report written\n";
        return 1;
    }
    Report report;
    for (size_t i = 0; i < seats.size(); ++i)
        report.Add(Policies()[seats[i].policy].name, seasons[i]);
    if (!report.Write(options.out)) return 1;
    // The result is ignored deliberately in the exit code: without gnuplot the CSV files and the
    // summary are still complete.
    if (options.charts) DrawCharts(options.out, names);
    return 0;
}

}  // namespace sim
