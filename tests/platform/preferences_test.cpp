#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "fakes/fake_preferences.h"
#include "other_user.h"
#include "platform/desktop/sqlite_preferences.h"
#include "platform/log.h"
#include "preferences_crash_driver.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using plat::testing::Slurp;
using plat::testing::TempDir;

// Every kind written through one store is read back the same through a reopened one.
TEST(SqlitePreferences, EveryKindSurvivesReopen) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    const std::vector<std::string> awkward{
        "a,b", "say \"hi\"", "back\\slash", "💎💕 ✨",
        "",    "[1,2]",      "line\nbreak", std::string("n\0ul", 4)};
    {
        plat::SqlitePreferences prefs(db);
        ASSERT_TRUE(prefs.IsOpen());
        EXPECT_TRUE(prefs.SetInt("WIN_COUNTED", -7));
        EXPECT_TRUE(prefs.SetFloat("MUSIC_VOLUME", 0.35f));
        EXPECT_TRUE(prefs.SetString("PLAYER_NAME", "Player123456 ✨"));
        EXPECT_TRUE(prefs.SetString("EMPTY", ""));
        EXPECT_TRUE(prefs.SetBool("FULL_VERSION", true));
        EXPECT_TRUE(prefs.SetBool("IS_TUT_DONE", false));
        EXPECT_TRUE(prefs.SetIntList("INTS", {3, -1, 0, 2147483647}));
        EXPECT_TRUE(prefs.SetIntList("NO_INTS", {}));
        EXPECT_TRUE(prefs.SetStringList("STRINGS", awkward));
        EXPECT_TRUE(prefs.SetStringList("NO_STRINGS", {}));
        EXPECT_TRUE(prefs.SetString("key with 'quote'; DROP TABLE prefs;--", "x"));
    }
    plat::SqlitePreferences prefs(db);
    EXPECT_EQ(prefs.GetInt("WIN_COUNTED"), -7);
    EXPECT_FLOAT_EQ(prefs.GetFloat("MUSIC_VOLUME"), 0.35f);
    EXPECT_EQ(prefs.GetString("PLAYER_NAME"), "Player123456 ✨");
    EXPECT_TRUE(prefs.HasKey("EMPTY"));
    EXPECT_EQ(prefs.GetString("EMPTY", "default"), "");
    // Bools are the ints 1 and 0, so int readers see them too.
    EXPECT_EQ(prefs.GetInt("FULL_VERSION"), 1);
    EXPECT_TRUE(prefs.GetBool("FULL_VERSION"));
    EXPECT_EQ(prefs.GetInt("IS_TUT_DONE", 5), 0);
    EXPECT_FALSE(prefs.GetBool("IS_TUT_DONE", true));
    EXPECT_EQ(prefs.GetIntList("INTS"), (std::vector<int>{3, -1, 0, 2147483647}));
    EXPECT_TRUE(prefs.HasKey("NO_INTS"));
    EXPECT_TRUE(prefs.GetIntList("NO_INTS").empty());
    EXPECT_EQ(prefs.GetStringList("STRINGS"), awkward);
    EXPECT_TRUE(prefs.GetStringList("NO_STRINGS").empty());
    EXPECT_EQ(prefs.GetString("key with 'quote'; DROP TABLE prefs;--"), "x");
}

TEST(SqlitePreferences, DefaultsKindsAndDeletion) {
    TempDir dir;
    plat::SqlitePreferences prefs(dir / "prefs.db");
    // Absent keys give the caller's default.
    EXPECT_EQ(prefs.GetInt("SOFT_CURRENCY_VALUE", 1000), 1000);
    EXPECT_FLOAT_EQ(prefs.GetFloat("F", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("S", "d"), "d");
    EXPECT_TRUE(prefs.GetBool("VIBRATION", true));
    EXPECT_TRUE(prefs.GetIntList("L").empty());
    // A key read as another kind gives the default; a bool is true only for exactly 1.
    prefs.SetString("S", "12");
    EXPECT_EQ(prefs.GetInt("S", 4), 4);
    prefs.SetInt("I", 2);
    EXPECT_FALSE(prefs.GetBool("I", true));
    EXPECT_EQ(prefs.GetString("I", "d"), "d");
    // A later write of another kind replaces the value.
    prefs.SetFloat("I", 1.5f);
    EXPECT_EQ(prefs.GetInt("I", 9), 9);
    EXPECT_FLOAT_EQ(prefs.GetFloat("I"), 1.5f);
    // A string that is not a packed list reads as an empty list, with one line.
    plat::LogCapture log;
    prefs.SetString("NOT_A_LIST", "1,2,3");
    EXPECT_TRUE(prefs.GetIntList("NOT_A_LIST").empty());
    EXPECT_EQ(log.Count("not a packed list"), 1u);

    EXPECT_TRUE(prefs.DeleteKey("S"));
    EXPECT_FALSE(prefs.HasKey("S"));
    EXPECT_TRUE(prefs.HasKey("I"));
    EXPECT_TRUE(prefs.DeleteAll());
    EXPECT_FALSE(prefs.HasKey("I"));
    EXPECT_FALSE(prefs.HasKey("NOT_A_LIST"));
}

// A damaged store is kept for inspection, never overwritten: moved aside with its journal
// files, one line logged, and the game starts from defaults.
TEST(SqlitePreferences, UnreadableDatabaseIsMovedAside) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path& db);
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& db) {
             std::ofstream(db, std::ios::binary) << std::string(8192, 'x');
             std::ofstream(db.string() + "-wal", std::ios::binary) << "junk wal";
         }},
        {"damaged pages",
         [](const fs::path& db) {
             {
                 plat::SqlitePreferences prefs(db);
                 for (int i = 0; i < 400; ++i) {
                     prefs.SetString("KEY_" + std::to_string(i), std::string(200, 'v'));
                 }
             }
             // Overwrite the middle of the file, past the header.
             std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096 + 100);
             f << std::string(3 * 4096, '\x5a');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path db = dir / "prefs.db";
        c.damage(db);
        const auto original_size = fs::file_size(db);

        plat::LogCapture log;
        plat::SqlitePreferences prefs(db);
        EXPECT_TRUE(prefs.IsOpen());
        ASSERT_FALSE(prefs.MovedAside().empty());
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(prefs.MovedAside().filename().string()), 1u);
        EXPECT_EQ(prefs.MovedAside().parent_path(), dir.path());
        EXPECT_EQ(prefs.MovedAside().filename().string().rfind("prefs.db.corrupt-", 0), 0u);
        EXPECT_EQ(fs::file_size(prefs.MovedAside()), original_size);
        EXPECT_EQ(prefs.GetInt("KEY_1", 42), 42);
        EXPECT_EQ(prefs.GetString("KEY_1", "d"), "d");
        // The fresh store works and keeps what is written to it.
        EXPECT_TRUE(prefs.SetInt("WIN_COUNTED", 3));
        plat::SqlitePreferences again(db);
        EXPECT_TRUE(again.MovedAside().empty());
        EXPECT_EQ(again.GetInt("WIN_COUNTED"), 3);
    }
    // The journal of the damaged store went with it.
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    cases[0].damage(db);
    plat::SqlitePreferences prefs(db);
    EXPECT_TRUE(fs::exists(prefs.MovedAside().string() + "-wal"));
}

// A sound store that another process holds locked is not damaged: it stays where it is.
TEST(SqlitePreferences, LockedDatabaseIsLeftInPlace) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    {
        plat::SqlitePreferences prefs(db);
        prefs.SetInt("WIN_COUNTED", 12);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        plat::LogCapture log;
        plat::SqlitePreferences locked(db);
        EXPECT_TRUE(locked.MovedAside().empty());
        EXPECT_FALSE(locked.IsOpen());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    plat::SqlitePreferences prefs(db);
    EXPECT_EQ(prefs.GetInt("WIN_COUNTED"), 12);
}

TEST(SqlitePreferences, UnusableDirectoryStillRunsFromMemory) {
    TempDir dir;
    std::ofstream(dir / "file") << "x";
    plat::LogCapture log;
    plat::SqlitePreferences prefs(dir / "file" / "prefs.db");  // parent is a plain file
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(prefs.SetInt("WIN_COUNTED", 2));
    EXPECT_EQ(prefs.GetInt("WIN_COUNTED"), 2);
}

// prefs.db as a link to another database: never written through, the run says so and keeps
// its values in memory.
TEST(SqlitePreferences, LinkedStoreIsNeverWrittenThrough) {
    TempDir dir;
    const fs::path foreign = dir / "foreign.db";
    {
        plat::SqlitePreferences other(foreign);
        other.SetInt("THEIRS", 1);
    }
    const std::string before = Slurp(foreign);
    fs::create_directory(dir / "data");
    fs::create_symlink(foreign, dir / "data/prefs.db");
    plat::LogCapture log;
    plat::SqlitePreferences prefs(dir / "data/prefs.db");
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(prefs.GetInt("THEIRS", -1), -1);
    EXPECT_TRUE(prefs.SetInt("WIN_COUNTED", 3));
    EXPECT_EQ(prefs.GetInt("WIN_COUNTED"), 3);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("is a link, which is never followed"), 1u);
    EXPECT_EQ(Slurp(foreign), before);
    EXPECT_FALSE(fs::exists(dir / "foreign.db-wal"));
}

// A journal that is a folder used to send every run to memory: it goes aside with one line and
// the store opens with its values.
TEST(SqlitePreferences, JournalThatIsNoFileIsMovedAside) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    {
        plat::SqlitePreferences prefs(db);
        prefs.SetInt("WIN_COUNTED", 7);
    }
    fs::create_directory(db.string() + "-wal");
    plat::LogCapture log;
    plat::SqlitePreferences prefs(db);
    EXPECT_TRUE(prefs.IsOpen());
    EXPECT_EQ(prefs.GetInt("WIN_COUNTED"), 7);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("prefs.db-wal is not a plain file; moved it to"), 1u);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
        aside += e.path().filename().string().starts_with("prefs.db-wal.corrupt-");
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(prefs.SetInt("WIN_COUNTED", 8));
    plat::SqlitePreferences again(db);
    EXPECT_EQ(again.GetInt("WIN_COUNTED"), 8);
}

// A store the run may not write: its values are read, the run says in one line that its own
// changes will not be kept, and the file stays as it was (checked as a user file modes bind).
TEST(SqlitePreferences, ReadOnlyStoreIsReadAndSaysItWillNotKeep) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    {
        plat::SqlitePreferences prefs(db);
        prefs.SetInt("WIN_COUNTED", 5);
        prefs.SetString("NAME", "Mia");
    }
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(db.c_str(), 0444);
    const std::string before = Slurp(db);
    const std::string seen = plat::testing::AsOtherUser([&] {
        plat::LogCapture log;
        plat::SqlitePreferences prefs(db);
        const bool set = prefs.SetInt("WIN_COUNTED", 6);
        return std::to_string(prefs.GetInt("NAME") + prefs.GetInt("WIN_COUNTED")) + " " +
               prefs.GetString("NAME") + " " + (set ? "set" : "unset") + " " +
               (prefs.IsOpen() ? "kept" : "not-kept") + " " +
               std::to_string(log.Count("is read-only; its values are read")) + "/" +
               std::to_string(log.Lines().size());
    });
    EXPECT_EQ(seen, "6 Mia set not-kept 1/1");
    EXPECT_EQ(Slurp(db), before);
}

TEST(SqlitePreferences, AcknowledgedWritesSurviveKilledWriter) {
    TempDir dir;
    plat::testing::RunCrashCycles(dir / "prefs.db", 40, 100, 20261222u);
}

// Side tables on both stores: newest first, limit and skip, removal, ids that keep growing,
// names outside the rule refused without touching anything. The fake must agree with the
// real store, so game tests over it mean the same thing.
void CheckSideTables(plat::Preferences& prefs) {
    const std::string nul("n\0ul", 4);
    std::vector<int64_t> ids;
    for (const std::string& body : {std::string("{\"a\":1}"), std::string(""), nul,
                                    std::string("'); DROP TABLE prefs;--"), std::string("💎")}) {
        auto id = prefs.AddRecord("lookbook", body);
        ASSERT_TRUE(id.has_value());
        if (!ids.empty()) {
            EXPECT_GT(*id, ids.back());
        }
        ids.push_back(*id);
    }
    ASSERT_TRUE(prefs.AddRecord("other", "x").has_value());
    const auto all = prefs.Records("lookbook", 100);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front(), (plat::SideRecord{ids[4], "💎"}));
    EXPECT_EQ(all[2], (plat::SideRecord{ids[2], nul}));
    EXPECT_EQ(all.back().body, "{\"a\":1}");
    const auto page = prefs.Records("lookbook", 2, 1);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].id, ids[3]);
    EXPECT_EQ(page[1].id, ids[2]);
    EXPECT_TRUE(prefs.Records("lookbook", 0).empty());
    EXPECT_TRUE(prefs.Records("lookbook", 5, 5).empty());
    EXPECT_TRUE(prefs.Records("never_written", 10).empty());

    const int64_t gone[] = {ids[0], ids[4], 999999};
    EXPECT_TRUE(prefs.RemoveRecords("lookbook", gone));
    const auto left = prefs.Records("lookbook", 100);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left.front().id, ids[3]);
    // The newest was removed; its id is not given again.
    EXPECT_GT(prefs.AddRecord("lookbook", "later").value_or(0), ids[4]);
    EXPECT_EQ(prefs.Records("other", 10).size(), 1u);

    plat::LogCapture log;
    for (const char* name : {"", "Lookbook", "look book", "prefs;--", "1st", "side-table",
                             "abcdefghijklmnopqrstuvwxyz0123456"}) {
        EXPECT_FALSE(prefs.AddRecord(name, "x").has_value()) << name;
        EXPECT_TRUE(prefs.Records(name, 10).empty()) << name;
    }
    EXPECT_TRUE(plat::Preferences::IsTableName("abcdefghijklmnopqrstuvwxyz012345"));
    EXPECT_EQ(prefs.Records("lookbook", 100).size(), 4u);
}

TEST(SqlitePreferences, SideTablesKeepTheirRecordsAcrossReopen) {
    TempDir dir;
    {
        plat::SqlitePreferences prefs(dir / "prefs.db");
        CheckSideTables(prefs);
        prefs.SetInt("WIN_COUNTED", 3);
    }
    plat::SqlitePreferences prefs(dir / "prefs.db");
    const auto kept = prefs.Records("lookbook", 100);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept.front().body, "later");
    EXPECT_EQ(prefs.GetInt("WIN_COUNTED"), 3);
    // The values' own table is untouched by a body that reads like SQL.
    EXPECT_TRUE(prefs.HasKey("WIN_COUNTED"));
}

TEST(FakePreferences, SideTablesFollowTheStore) {
    plat::FakePreferences prefs;
    CheckSideTables(prefs);
}

// Writes inside a transaction are seen at once by the same store, kept by its end, and pairs
// nest: only the outermost end stores. An end without a beginning is refused.
TEST(SqlitePreferences, TransactionsNestAndStoreAtTheOutermostEnd) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    plat::SqlitePreferences prefs(db);
    {
        plat::WriteScope outer(prefs);
        prefs.SetInt("WIN_COUNTED", 1);
        {
            plat::WriteScope inner(prefs);
            prefs.AddRecord("lookbook", "look");
            EXPECT_TRUE(inner.End());
        }
        EXPECT_EQ(prefs.GetInt("WIN_COUNTED"), 1);
        // Another connection sees nothing before the outermost end.
        plat::SqlitePreferences other(db);
        EXPECT_FALSE(other.HasKey("WIN_COUNTED"));
        EXPECT_TRUE(other.Records("lookbook", 5).empty());
        EXPECT_TRUE(outer.End());
        EXPECT_EQ(other.GetInt("WIN_COUNTED"), 1);
        EXPECT_EQ(other.Records("lookbook", 5).size(), 1u);
    }
    plat::LogCapture log;
    EXPECT_FALSE(prefs.EndWrites());
    EXPECT_EQ(log.Count("never begun"), 1u);
    // Outside a transaction every write is still durable on its own.
    prefs.SetInt("HIGHEST_SCORE", 7);
    EXPECT_EQ(plat::SqlitePreferences(db).GetInt("HIGHEST_SCORE"), 7);
}

// A transaction killed at any moment leaves all of its writes or none: two values and a side
// record written together always agree after the kill.
TEST(SqlitePreferences, KilledTransactionsLeaveAllOrNothing) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    std::mt19937 rng(20260301u);
    std::uniform_int_distribution<int> delay(1, 60);
    int64_t rounds = 0;
    for (int cycle = 0; cycle < 20; ++cycle) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            plat::SqlitePreferences prefs(db);
            for (int n = prefs.GetInt("N", 0) + 1;; ++n) {
                plat::WriteScope match(prefs);
                prefs.SetInt("N", n);
                prefs.AddRecord("lookbook", std::to_string(n));
                prefs.SetInt("M", n);
                if (!match.End()) _exit(4);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        plat::SqlitePreferences prefs(db);
        ASSERT_TRUE(prefs.MovedAside().empty());
        const int n = prefs.GetInt("N", 0);
        EXPECT_EQ(prefs.GetInt("M", 0), n) << "cycle " << cycle;
        const auto newest = prefs.Records("lookbook", 1);
        EXPECT_EQ(newest.empty() ? "0" : newest.front().body, std::to_string(n)) << cycle;
        EXPECT_EQ(prefs.Records("lookbook", 1u << 20).size(), static_cast<size_t>(n)) << cycle;
        if (::testing::Test::HasFailure()) return;
        rounds = n;
    }
    EXPECT_GT(rounds, 20) << "the writer barely wrote; the kills tested little";
}

// The fake follows the same typed rules, so game tests against it mean the same thing.
TEST(FakePreferences, SharesTheTypedRules) {
    plat::FakePreferences prefs;
    prefs.SetInt("I", 2);
    prefs.SetStringList("L", {"a,b", ""});
    EXPECT_FALSE(prefs.GetBool("I", true));
    EXPECT_EQ(prefs.GetString("I", "d"), "d");
    EXPECT_EQ(prefs.GetStringList("L"), (std::vector<std::string>{"a,b", ""}));
    prefs.fail_writes = true;
    EXPECT_FALSE(prefs.SetInt("I", 3));
    EXPECT_EQ(prefs.GetInt("I"), 2);
}

}  // namespace
