#pragma once
// Kills a writer process at random moments and checks that every write it acknowledged is
// still in the store afterwards, and that the store passes its integrity check.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/desktop/sqlite_preferences.h"

namespace plat::testing {

constexpr int kCrashKeys = 24;

inline std::string CrashKey(int64_t i) {
    return "K_" + std::to_string(i % kCrashKeys);
}

// The child: writes value i to key i % kCrashKeys (int, string list or float by key) and sends
// i through the pipe after each write returned; never returns.
[[noreturn]] inline void CrashWriter(const std::filesystem::path& db, int64_t first, int fd) {
    SqlitePreferences prefs(db);
    if (!prefs.IsOpen() || !prefs.MovedAside().empty()) _exit(3);
    for (int64_t i = first;; ++i) {
        std::string key = CrashKey(i);
        bool ok = false;
        switch (i % 3) {
            case 0:
                ok = prefs.SetInt(key, static_cast<int>(i));
                break;
            case 1:
                ok = prefs.SetStringList(key, {"a,b", std::to_string(i), "\"q\""});
                break;
            default:
                ok = prefs.SetString(key, std::to_string(i));
                break;
        }
        if (!ok) _exit(4);
        if (::write(fd, &i, sizeof i) != sizeof i) _exit(5);
    }
}

inline int64_t StoredValue(const Preferences& prefs, int64_t i) {
    std::string key = CrashKey(i);
    switch (i % 3) {
        case 0:
            return prefs.HasKey(key) ? prefs.GetInt(key, -1) : -1;
        case 1: {
            auto list = prefs.GetStringList(key);
            if (list.size() != 3 || list[0] != "a,b" || list[2] != "\"q\"") return -1;
            return std::stoll(list[1]);
        }
        default: {
            auto text = prefs.GetString(key, "-1");
            return std::stoll(text);
        }
    }
}

// Runs `cycles` kill cycles, each killing the writer after a random 1 to `max_ms` ms.
inline void RunCrashCycles(const std::filesystem::path& db, int cycles, int max_ms, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(1, max_ms);
    std::map<int, int64_t> known;  // key index -> value it must hold (-1: absent)
    int64_t next = 0;
    int64_t total_acks = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            CrashWriter(db, next, fds[1]);
        }
        ::close(fds[1]);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        int64_t last = next - 1;
        auto drain = [&] {
            int64_t i = 0;
            while (::read(fds[0], &i, sizeof i) == sizeof i) {
                known[static_cast<int>(i % kCrashKeys)] = i;
                last = i;
                ++total_acks;
            }
        };
        // Keep reading acknowledgements so the writer is killed mid-write, not blocked on the pipe.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay(rng));
        while (std::chrono::steady_clock::now() < deadline) {
            drain();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        drain();
        ::close(fds[0]);

        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(raw);

        SqlitePreferences prefs(db);
        ASSERT_TRUE(prefs.MovedAside().empty()) << "cycle " << cycle;
        const int64_t in_flight = last + 1;  // may have committed without its acknowledgement
        const int in_flight_key = static_cast<int>(in_flight % kCrashKeys);
        if (!known.count(in_flight_key)) known[in_flight_key] = -1;
        for (auto& [key, value] : known) {
            // The sample value of this key's kind tells which i it holds.
            int64_t probe = value >= 0 ? value : key;
            int64_t stored = StoredValue(prefs, probe);
            bool ok = stored == value || (key == in_flight_key && stored == in_flight);
            EXPECT_TRUE(ok) << "cycle " << cycle << " key " << key << " acknowledged " << value
                            << " stored " << stored;
            value = stored;
        }
        if (::testing::Test::HasFailure()) return;
        next = last + 2;
    }
    EXPECT_GT(total_acks, cycles) << "the writer barely wrote; the kills tested little";
}

}  // namespace plat::testing
