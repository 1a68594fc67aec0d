// Committed preference writes and reads per second through plat::Preferences, against the same
// writes through a bare sqlite3 loop with the same pragmas (the limit). Prints the ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/sqlite_preferences.h"

namespace {

namespace fs = std::filesystem;

// Writes go round these keys, so write 437 goes to key 37. On a new store the first 200 writes
// insert rows and the later ones update them.
constexpr int kKeys = 200;

// Rates of every run (repetitions included); the ratio uses the medians, as fsync times vary.
struct Rates {
    // Timed() appends one rate for each call of a benchmark function, so the library's trial runs
    // to find an iteration count are recorded as well.
    std::vector<double> prefs_writes, raw_writes, prefs_reads;
} g_rates;

// Takes a copy, so sorting leaves the caller's order alone. An even count yields the upper of the
// two middle values: 10, 20, 30, 40 gives 30. No rates give 0, which main() tests for.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("SCORE_EVENT_" + std::to_string(i));
    return keys;
}

fs::path FreshDir() {
    std::string tmpl = (fs::temp_directory_path() / "glimmora-bench-XXXXXX").string();
    // mkdtemp writes the unique suffix over the X's in place, so it needs the string's own
    // writable buffer. Each call makes a new directory, and so an empty database.
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

// Runs the loop body and records the rate the loop achieved, for the ratio printed at the end.
template <typename Body>
void Timed(benchmark::State& state, std::vector<double>& rates, Body body) {
    auto start = std::chrono::steady_clock::now();
    int64_t n = 0;
    for (auto _ : state) {
        body(n);
        ++n;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A run without iterations has no rate and is left out. 5,000 passes in 2 seconds are recorded
    // as 2,500.
    if (n > 0) rates.push_back(static_cast<double>(n) / seconds);
    state.SetItemsProcessed(n);
}

void BM_PreferencesWrite(benchmark::State& state) {
    fs::path dir = FreshDir();
    auto keys = Keys();
    {
        // The inner block closes the store before its directory is removed.
        plat::SqlitePreferences prefs(dir / "prefs.db");
        Timed(state, g_rates.prefs_writes, [&](int64_t n) {
            // The value grows with n, so a key never gets the same number twice in a row: key 7
            // receives 7, then 207, then 407.
            if (!prefs.SetInt(keys[n % kKeys], static_cast<int>(n))) state.SkipWithError("write");
        });
    }
    fs::remove_all(dir);
}

void BM_PreferencesRead(benchmark::State& state) {
    fs::path dir = FreshDir();
    auto keys = Keys();
    {
        plat::SqlitePreferences prefs(dir / "prefs.db");
        // Filled before the clock starts, so that the reads look up stored keys rather than fall
        // back to -1.
        for (int i = 0; i < kKeys; ++i) prefs.SetInt(keys[i], i);
        int64_t sum = 0;
        Timed(state, g_rates.prefs_reads,
              [&](int64_t n) { sum += prefs.GetInt(keys[n % kKeys], -1); });
        // Using the sum keeps the compiler from discarding the reads.
        benchmark::DoNotOptimize(sum);
    }
    fs::remove_all(dir);
}

// The limit: one prepared upsert per write, autocommit, the store's own schema and pragmas.
void BM_RawSqliteWrite(benchmark::State& state) {
    fs::path dir = FreshDir();
    auto keys = Keys();
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir / "raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                 " value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, 0, ?2) ON CONFLICT(key) "
                       "DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &stmt, nullptr);
    Timed(state, g_rates.raw_writes, [&](int64_t n) {
        const std::string& key = keys[n % kKeys];
        // SQLITE_STATIC makes SQLite keep the pointer without copying. This holds because `keys`
        // is not changed and outlives the statement.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, static_cast<int>(n));
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("write");
        // A statement that has been stepped must be reset before it accepts new bindings.
        sqlite3_reset(stmt);
    });
    // Finalized first, because sqlite3_close refuses to close a connection that still has a
    // statement.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    fs::remove_all(dir);
}

// Real time, because a committing write spends much of its time waiting for the disk, which CPU
// time does not show.
BENCHMARK(BM_RawSqliteWrite)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PreferencesWrite)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PreferencesRead);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the program here, before the long runs begin.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double prefs = Median(g_rates.prefs_writes);
    const double raw = Median(g_rates.raw_writes);
    // Needs both write benchmarks; one that was filtered out leaves 0. Medians of 900 and 1,000
    // writes give a ratio of 0.90. The read rate is not checked and prints as 0 when that
    // benchmark did not run.
    if (prefs > 0 && raw > 0) {
        std::printf(
            "committed writes/s (median): preferences %.0f, bare sqlite3 %.0f, ratio "
            "%.2f (target >= 0.80); reads/s %.0f\n",
            prefs, raw, prefs / raw, Median(g_rates.prefs_reads));
    }
    return 0;
}
