// Committed preference writes and reads per second through plat::Preferences, against the same
// writes through a bare sqlite3 loop with the same pragmas (the limit). Prints the ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/sqlite_preferences.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 200;

struct Rates {
    double prefs_writes = 0, raw_writes = 0, prefs_reads = 0;
} g_rates;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("SCORE_EVENT_" + std::to_string(i));
    return keys;
}

fs::path FreshDir() {
    std::string tmpl = (fs::temp_directory_path() / "glimmora-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

// Runs the loop body and records the rate the loop achieved, for the ratio printed at the end.
template <typename Body>
void Timed(benchmark::State& state, double& rate, Body body) {
    auto start = std::chrono::steady_clock::now();
    int64_t n = 0;
    for (auto _ : state) {
        body(n);
        ++n;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rate = static_cast<double>(n) / seconds;
    state.SetItemsProcessed(n);
}

void BM_PreferencesWrite(benchmark::State& state) {
    fs::path dir = FreshDir();
    auto keys = Keys();
    {
        plat::SqlitePreferences prefs(dir / "prefs.db");
        Timed(state, g_rates.prefs_writes, [&](int64_t n) {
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
        for (int i = 0; i < kKeys; ++i) prefs.SetInt(keys[i], i);
        int64_t sum = 0;
        Timed(state, g_rates.prefs_reads,
              [&](int64_t n) { sum += prefs.GetInt(keys[n % kKeys], -1); });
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
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, static_cast<int>(n));
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("write");
        sqlite3_reset(stmt);
    });
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    fs::remove_all(dir);
}

BENCHMARK(BM_RawSqliteWrite)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PreferencesWrite)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PreferencesRead);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_rates.raw_writes > 0 && g_rates.prefs_writes > 0) {
        std::printf(
            "committed writes/s: preferences %.0f, bare sqlite3 %.0f, ratio %.2f "
            "(target >= 0.80); reads/s %.0f\n",
            g_rates.prefs_writes, g_rates.raw_writes, g_rates.prefs_writes / g_rates.raw_writes,
            g_rates.prefs_reads);
    }
    return 0;
}
