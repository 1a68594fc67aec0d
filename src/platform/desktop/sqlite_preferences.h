#pragma once
// Preferences in an SQLite database (prefs.db in the data directory), one typed row per key;
// each side table is a table of its own ("side_" + its name) in the same database.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class SqlitePreferences : public Preferences {
  public:
    // Opens or creates the database. One that cannot be opened or fails its integrity check is
    // moved aside as "<name>.corrupt-<UTC time>" (with its journal files), one line is logged,
    // and a fresh database starts from defaults.
    explicit SqlitePreferences(std::filesystem::path db_file);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int GetInt(std::string_view key, int def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view def = {}) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool BeginWrites() override;
    bool EndWrites() override;
    std::optional<int64_t> AddRecord(std::string_view table, std::string_view body) override;
    std::vector<SideRecord> Records(std::string_view table, size_t limit,
                                    size_t skip = 0) const override;
    bool RemoveRecords(std::string_view table, std::span<const int64_t> ids) override;

    // False when no database could be opened at all (values then live in memory only).
    bool IsOpen() const;
    // Where the last unreadable database was moved to, if one was.
    const std::filesystem::path& MovedAside() const { return moved_aside_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path moved_aside_;
};

}  // namespace plat
