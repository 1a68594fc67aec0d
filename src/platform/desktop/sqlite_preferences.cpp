#include "platform/desktop/sqlite_preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <ctime>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "platform/clamp_int.h"
#include "platform/log.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// WAL with synchronous=FULL: every commit fsyncs the log before the write call returns, so an
// acknowledged value survives a killed process and a power cut alike (NORMAL would only cover
// the killed process). The checkpoint keeps the log short.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID;";

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

}  // namespace

struct SqlitePreferences::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* del_all = nullptr;
    bool on_disk = false;
    bool damaged = false;
    bool read_only = false;
    // Open BeginWrites pairs, and whether the outermost one holds a transaction.
    int depth = 0;
    bool in_transaction = false;
    // A write of the open transaction failed: it is rolled back whole at its end.
    bool write_failed = false;
    // Side tables known to exist in this database.
    std::set<std::string, std::less<>> tables;

    ~Impl() { Close(); }

    void Close() {
        if (in_transaction && db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        in_transaction = false;
        for (auto* s : {get, set, del, del_all}) sqlite3_finalize(s);
        get = set = del = del_all = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        tables.clear();
    }

    // The SQL name of a side table; empty for a name outside the rule (logged), or a table
    // that is not there and is not to be made (`create`) or cannot be made (logged). The name
    // is checked, never bound: SQL cannot take a table's name as a parameter.
    std::string Table(std::string_view table, bool create) {
        if (!Preferences::IsTableName(table)) {
            Log().error("Preferences: \"{}\" is not a side table name; refused",
                        Excerpt(table, 40));
            return {};
        }
        std::string name = "side_" + std::string(table);
        if (!db) return {};
        if (tables.count(name)) return name;
        if (!create) {
            sqlite3_stmt* stmt =
                Statement("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
            if (!stmt) return {};
            sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            const bool there = sqlite3_step(stmt) == SQLITE_ROW;
            sqlite3_finalize(stmt);
            if (!there) return {};
        } else {
            const std::string make = "CREATE TABLE IF NOT EXISTS " + name +
                                     " (id INTEGER PRIMARY KEY AUTOINCREMENT, body BLOB NOT NULL)";
            if (sqlite3_exec(db, make.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                Log().error("Preferences: side table {} cannot be made: {}", table,
                            sqlite3_errmsg(db));
                write_failed = in_transaction;
                return {};
            }
        }
        tables.insert(name);
        return name;
    }

    // A one-off statement; null (logged) when it does not prepare.
    sqlite3_stmt* Statement(const std::string& sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            Log().error("Preferences: {} failed: {}", sql, sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
            return nullptr;
        }
        return stmt;
    }

    // Opens and checks `path`; on failure returns the reason and leaves nothing open. `damaged`
    // tells a broken file (moved aside) from one that is only busy or out of reach (left alone);
    // `read_only` one that opens but cannot take writes. The file is never reached through a
    // link (SQLite's no-follow flag).
    std::string Open(const std::string& path) {
        damaged = false;
        read_only = false;
        int rc = sqlite3_open_v2(
            path.c_str(), &db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
            nullptr);
        if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) {
            read_only = true;
            Close();
            return "it is read-only";
        }
        return Setup(rc);
    }

    // The values of a store that cannot take writes, copied into memory: the run reads the
    // player's progress and keeps its own changes until it ends. False leaves nothing open.
    bool OpenCopyOf(const std::string& path) {
        // A read-only store in WAL mode cannot be opened in a folder the run may not write (its
        // shared-memory file); then it is read as unchanging, which needs no lock file.
        std::string immutable = "file:";
        for (char c : path)
            immutable += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
        immutable += "?immutable=1";
        for (const std::string& name : {path, immutable}) {
            if (CopyIntoMemory(name)) return true;
        }
        return false;
    }

    bool CopyIntoMemory(const std::string& name) {
        sqlite3* file = nullptr;
        bool ok = sqlite3_open_v2(name.c_str(), &file,
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX |
                                      SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI,
                                  nullptr) == SQLITE_OK;
        int rc = sqlite3_open_v2(":memory:", &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (ok && rc == SQLITE_OK) {
            sqlite3_backup* copy = sqlite3_backup_init(db, "main", file, "main");
            ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
            ok = sqlite3_backup_finish(copy) == SQLITE_OK && ok;
        }
        sqlite3_close_v2(file);
        if (ok && Setup(rc).empty()) return true;
        Close();
        return false;
    }

    // Pragmas, check, schema and statements on the handle just opened (`rc` from the open).
    std::string Setup(int rc) {
        std::string why;
        auto failed = [&] {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            int code = db ? (sqlite3_errcode(db) & 0xff) : (rc & 0xff);
            damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
            read_only = code == SQLITE_READONLY;
        };
        if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 2000);
        if (rc != SQLITE_OK) {
            failed();
        } else if (sqlite3_exec(db, kSetup, nullptr, nullptr, nullptr) != SQLITE_OK) {
            failed();
        } else if (std::string check = QuickCheck(why, rc); check != "ok") {
            if (check.empty()) {
                damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
            } else {
                why = "integrity check failed: " + check;
                damaged = true;
            }
        } else if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            failed();
        } else if (!Prepare(get, "SELECT kind, value FROM prefs WHERE key = ?1") ||
                   !Prepare(set,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                            "value = excluded.value") ||
                   !Prepare(del, "DELETE FROM prefs WHERE key = ?1") ||
                   !Prepare(del_all, "DELETE FROM prefs")) {
            failed();
        }
        if (!why.empty()) Close();
        return why;
    }

    // The first line of quick_check ("ok" when sound), or empty with `error` set when the check
    // could not run at all.
    std::string QuickCheck(std::string& error, int& code) {
        sqlite3_stmt* stmt = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text ? reinterpret_cast<const char*>(text) : "?";
        } else {
            error = sqlite3_errmsg(db);
            code = sqlite3_errcode(db) & 0xff;
        }
        sqlite3_finalize(stmt);
        return result;
    }

    bool Prepare(sqlite3_stmt*& stmt, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) ==
               SQLITE_OK;
    }

    static void BindKey(sqlite3_stmt* stmt, std::string_view key) {
        sqlite3_bind_text(stmt, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
    }

    // Runs a write statement to completion; in autocommit mode it is committed on return.
    bool Finish(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            Log().error("Preferences: {} of {} failed: {}", what, key, sqlite3_errmsg(db));
            write_failed = in_transaction;
            return false;
        }
        return true;
    }
};

namespace {

// A journal that is not a plain file (a folder, a FIFO, a link) fails every open, run after
// run: it goes aside like a damaged store, with one line.
void MoveAsideIfNotAFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return;
    const std::string aside = path + ".corrupt-" + UtcStamp();
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec)
        Log().error("Preferences: {} is not a plain file and cannot be moved aside: {}", path,
                    ec.message());
    else
        Log().error("Preferences: {} is not a plain file; moved it to {}", path, aside);
}

}  // namespace

SqlitePreferences::SqlitePreferences(fs::path db_file) : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    fs::create_directories(db_file.parent_path(), ec);
    // SQLite's no-follow flag refuses a link anywhere on the path: the folder goes by its real
    // path, so what is refused is a link planted in the data directory itself.
    if (fs::path real = fs::canonical(db_file.parent_path(), ec); !ec)
        db_file = real / db_file.filename();
    const std::string path = db_file.string();
    constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};
    for (const char* suffix : kJournals) MoveAsideIfNotAFile(path + suffix);
    // The store itself: a link is never written through; anything else that is not a plain file
    // is as good as damaged.
    struct stat st {};
    const bool present = ::lstat(path.c_str(), &st) == 0;
    if (present && S_ISLNK(st.st_mode)) {
        impl_->Open(":memory:");
        Log().error(
            "Preferences: {} is a link, which is never followed; values of this run will not be "
            "kept",
            path);
        return;
    }
    const bool plain = !present || S_ISREG(st.st_mode);
    // SQLite removes the journal files of a database it closes; hard links keep them in case
    // the database turns out to be damaged and goes aside with them.
    for (const char* suffix : kJournals) {
        std::error_code ignore;
        fs::remove(path + suffix + ".kept", ignore);
        if (fs::exists(path + suffix, ignore))
            fs::create_hard_link(path + suffix, path + suffix + ".kept", ignore);
    }
    auto drop_kept = [&] {
        for (const char* suffix : kJournals) {
            std::error_code ignore;
            fs::remove(path + suffix + ".kept", ignore);
        }
    };
    std::string why = plain ? impl_->Open(path) : "it is not a plain file";
    if (why.empty()) {
        drop_kept();
        impl_->on_disk = true;
        return;
    }
    if (impl_->read_only) {
        drop_kept();
        if (impl_->OpenCopyOf(path)) {
            Log().error(
                "Preferences: {} is read-only; its values are read, but this run's changes will "
                "not be kept",
                path);
            return;
        }
    }
    if ((impl_->damaged || !plain) && present) {
        std::string aside = path + ".corrupt-" + UtcStamp();
        for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
            aside = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
        }
        fs::rename(db_file, aside, ec);
        if (!ec) {
            moved_aside_ = aside;
            for (const char* suffix : kJournals) {
                std::error_code ignore;
                if (fs::exists(path + suffix + ".kept", ignore)) {
                    fs::rename(path + suffix + ".kept", aside + suffix, ignore);
                }
                // The old journal must never be applied to the fresh database.
                fs::remove(path + suffix, ignore);
            }
        }
    }
    drop_kept();
    // quick_check reports several lines; the log gets one.
    why = Excerpt(why, 200);
    std::string retry = moved_aside_.empty() ? why : impl_->Open(path);
    if (!moved_aside_.empty() && retry.empty()) {
        impl_->on_disk = true;
        Log().error(
            "Preferences: {} could not be used ({}); moved it to {} and starting from "
            "defaults",
            path, why, moved_aside_.string());
        return;
    }
    // Nothing usable on disk: keep the game running on an in-memory store.
    impl_->Open(":memory:");
    Log().error("Preferences: {} could not be used ({}){}; values of this run will not be kept",
                path, retry, moved_aside_.empty() ? "" : ", moved it to " + moved_aside_.string());
}

SqlitePreferences::~SqlitePreferences() = default;

bool SqlitePreferences::IsOpen() const {
    return impl_->on_disk;
}

int SqlitePreferences::GetInt(std::string_view key, int def) const {
    if (!impl_->get) return def;
    Impl::BindKey(impl_->get, key);
    int out = def;
    if (sqlite3_step(impl_->get) == SQLITE_ROW && sqlite3_column_int(impl_->get, 0) == kInt) {
        out = sqlite3_column_int(impl_->get, 1);
    }
    sqlite3_reset(impl_->get);
    return out;
}

float SqlitePreferences::GetFloat(std::string_view key, float def) const {
    if (!impl_->get) return def;
    Impl::BindKey(impl_->get, key);
    float out = def;
    if (sqlite3_step(impl_->get) == SQLITE_ROW && sqlite3_column_int(impl_->get, 0) == kFloat) {
        out = ClampToFloat(sqlite3_column_double(impl_->get, 1));
    }
    sqlite3_reset(impl_->get);
    return out;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view def) const {
    if (!impl_->get) return std::string(def);
    Impl::BindKey(impl_->get, key);
    std::string out(def);
    if (sqlite3_step(impl_->get) == SQLITE_ROW && sqlite3_column_int(impl_->get, 0) == kString) {
        const void* text = sqlite3_column_blob(impl_->get, 1);
        int size = sqlite3_column_bytes(impl_->get, 1);
        out.assign(text ? static_cast<const char*>(text) : "", static_cast<size_t>(size));
    }
    sqlite3_reset(impl_->get);
    return out;
}

bool SqlitePreferences::SetInt(std::string_view key, int value) {
    if (!impl_->set) return false;
    Impl::BindKey(impl_->set, key);
    sqlite3_bind_int(impl_->set, 2, kInt);
    sqlite3_bind_int(impl_->set, 3, value);
    return impl_->Finish(impl_->set, "writing", key);
}

bool SqlitePreferences::SetFloat(std::string_view key, float value) {
    if (!impl_->set) return false;
    Impl::BindKey(impl_->set, key);
    sqlite3_bind_int(impl_->set, 2, kFloat);
    sqlite3_bind_double(impl_->set, 3, static_cast<double>(value));
    return impl_->Finish(impl_->set, "writing", key);
}

bool SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    if (!impl_->set) return false;
    Impl::BindKey(impl_->set, key);
    sqlite3_bind_int(impl_->set, 2, kString);
    // Stored as a blob so every byte (a NUL included) comes back as written.
    sqlite3_bind_blob(impl_->set, 3, value.data() ? value.data() : "",
                      static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return impl_->Finish(impl_->set, "writing", key);
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    if (!impl_->get) return false;
    Impl::BindKey(impl_->get, key);
    bool found = sqlite3_step(impl_->get) == SQLITE_ROW;
    sqlite3_reset(impl_->get);
    return found;
}

bool SqlitePreferences::DeleteKey(std::string_view key) {
    if (!impl_->del) return false;
    Impl::BindKey(impl_->del, key);
    return impl_->Finish(impl_->del, "deleting", key);
}

bool SqlitePreferences::DeleteAll() {
    if (!impl_->del_all) return false;
    return impl_->Finish(impl_->del_all, "deleting", "all keys");
}

}  // namespace plat

namespace plat {

bool SqlitePreferences::BeginWrites() {
    if (impl_->depth++ > 0) return impl_->in_transaction;
    if (!impl_->db) return false;
    if (sqlite3_exec(impl_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log().error(
            "Preferences: a transaction cannot start ({}); its writes are stored one by one",
            sqlite3_errmsg(impl_->db));
        return false;
    }
    impl_->in_transaction = true;
    return true;
}

bool SqlitePreferences::EndWrites() {
    if (impl_->depth == 0) {
        Log().error("Preferences: a transaction was ended that was never begun");
        return false;
    }
    if (--impl_->depth > 0) return true;  // the outermost pair decides
    // Without a transaction each write was stored (or reported) on its own.
    if (!impl_->in_transaction) return impl_->db != nullptr;
    impl_->in_transaction = false;
    const bool failed = std::exchange(impl_->write_failed, false);
    if (!failed && sqlite3_exec(impl_->db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    Log().error("Preferences: a transaction could not be stored ({}); none of its writes is kept",
                failed ? "one of its writes failed" : sqlite3_errmsg(impl_->db));
    sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    impl_->tables.clear();  // a table made in it went with it
    return false;
}

std::optional<int64_t> SqlitePreferences::AddRecord(std::string_view table, std::string_view body) {
    const std::string name = impl_->Table(table, true);
    if (name.empty()) return std::nullopt;
    sqlite3_stmt* stmt = impl_->Statement("INSERT INTO " + name + "(body) VALUES(?1)");
    if (!stmt) return std::nullopt;
    sqlite3_bind_blob(stmt, 1, body.data() ? body.data() : "", static_cast<int>(body.size()),
                      SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        Log().error("Preferences: adding to {} failed: {}", table, sqlite3_errmsg(impl_->db));
        impl_->write_failed = impl_->in_transaction;
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(impl_->db);
}

std::vector<SideRecord> SqlitePreferences::Records(std::string_view table, size_t limit,
                                                   size_t skip) const {
    std::vector<SideRecord> out;
    const std::string name = impl_->Table(table, false);
    if (name.empty() || limit == 0) return out;
    sqlite3_stmt* stmt =
        impl_->Statement("SELECT id, body FROM " + name + " ORDER BY id DESC LIMIT ?1 OFFSET ?2");
    if (!stmt) return out;
    constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<int64_t>::max());
    sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(std::min(limit, kMax)));
    sqlite3_bind_int64(stmt, 2, static_cast<sqlite3_int64>(std::min(skip, kMax)));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const void* body = sqlite3_column_blob(stmt, 1);
        const int size = sqlite3_column_bytes(stmt, 1);
        out.push_back(
            {sqlite3_column_int64(stmt, 0),
             std::string(body ? static_cast<const char*>(body) : "", static_cast<size_t>(size))});
    }
    sqlite3_finalize(stmt);
    return out;
}

bool SqlitePreferences::RemoveRecords(std::string_view table, std::span<const int64_t> ids) {
    if (ids.empty()) return Preferences::IsTableName(table);
    const std::string name = impl_->Table(table, false);
    if (name.empty()) return Preferences::IsTableName(table);  // nothing there to remove
    sqlite3_stmt* stmt = impl_->Statement("DELETE FROM " + name + " WHERE id = ?1");
    if (!stmt) return false;
    WriteScope together(*this);
    bool ok = true;
    for (int64_t id : ids) {
        sqlite3_bind_int64(stmt, 1, id);
        ok = sqlite3_step(stmt) == SQLITE_DONE && ok;
        sqlite3_reset(stmt);
    }
    if (!ok) {
        Log().error("Preferences: removing from {} failed: {}", table, sqlite3_errmsg(impl_->db));
        impl_->write_failed = impl_->in_transaction;
    }
    sqlite3_finalize(stmt);
    return together.End() && ok;
}

}  // namespace plat
