/*
 * Stores typed values and side-table records in maps that tests can inspect directly. Writes take
 * effect at once, even inside a transaction; the outermost BeginWrites() takes a snapshot, and a
 * failing outermost EndWrites() puts it back. Calls to the two must be paired, and they may nest.
 */
#pragma once
// In-memory preferences for tests: same typed semantics as the real store (side tables and
// transactions included), plus a write count, a commit count and switches that make writes or
// the end of a transaction fail (which then undoes the whole transaction).
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/preferences.h"

namespace plat {

class FakePreferences : public plat::Preferences {
  public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int def = 0) const override { return Get<int>(key, def); }
    float GetFloat(std::string_view key, float def = 0.0f) const override {
        return Get<float>(key, def);
    }
    std::string GetString(std::string_view key, std::string_view def = {}) const override {
        return Get<std::string>(key, std::string(def));
    }
    bool SetInt(std::string_view key, int value) override { return Put(key, value); }
    bool SetFloat(std::string_view key, float value) override { return Put(key, value); }
    bool SetString(std::string_view key, std::string_view value) override {
        return Put(key, std::string(value));
    }
    bool HasKey(std::string_view key) const override { return values.count(std::string(key)) > 0; }
    // Succeeds even when the key is absent, and neither looks at fail_writes nor adds to the write
    // count.
    bool DeleteKey(std::string_view key) override {
        values.erase(std::string(key));
        return true;
    }
    bool DeleteAll() override {
        values.clear();
        return true;
    }

    bool BeginWrites() override {
        // Only the outermost call takes the snapshot; a nested one would otherwise overwrite it
        // with half-finished changes.
        if (depth_++ == 0) saved_ = Saved{values, tables, next_id_};
        return true;
    }
    bool EndWrites() override {
        // An inner end, say from depth 2 to 1, returns true without committing. An end with no
        // matching begin returns false and leaves the depth at 0.
        if (depth_ == 0 || --depth_ > 0) return depth_ > 0;
        if (!fail_commit) {
            ++commits;
            return true;
        }
        // Values, tables and the id counter go back together, so ids handed out in the undone
        // transaction are used again. The `writes` count isn't rolled back.
        values = std::move(saved_.values);
        tables = std::move(saved_.tables);
        next_id_ = saved_.next_id;
        return false;
    }
    bool InTransaction() const { return depth_ > 0; }

    std::optional<int64_t> AddRecord(std::string_view table, std::string_view body) override {
        if (!IsTableName(table) || fail_writes) return std::nullopt;
        ++writes;
        tables[std::string(table)].push_back({next_id_, std::string(body)});
        // Returns the id just stored, then advances the counter. All tables share one counter, so
        // ids within a single table can have gaps.
        return next_id_++;
    }
    std::vector<plat::SideRecord> Records(std::string_view table, size_t limit,
                                          size_t skip = 0) const override {
        std::vector<plat::SideRecord> out;
        auto it = tables.find(std::string(table));
        if (it == tables.end()) return out;
        // Walks from newest to oldest, using up `skip` before collecting. With ids 1, 2, 3, a
        // limit of 1 and a skip of 1, it passes over 3 and returns 2.
        for (auto r = it->second.rbegin(); r != it->second.rend() && out.size() < limit; ++r) {
            if (skip > 0) {
                --skip;
                continue;
            }
            out.push_back(*r);
        }
        return out;
    }
    bool RemoveRecords(std::string_view table, std::span<const int64_t> ids) override {
        if (!IsTableName(table) || fail_writes) return false;
        auto& rows = tables[std::string(table)];
        // Ids that aren't in the table are ignored, and the call still succeeds.
        std::erase_if(rows, [&](const plat::SideRecord& r) {
            return std::find(ids.begin(), ids.end(), r.id) != ids.end();
        });
        return true;
    }

    std::map<std::string, Value> values;
    // Side tables by name, oldest record first.
    std::map<std::string, std::vector<plat::SideRecord>> tables;
    int writes = 0;
    int commits = 0;
    bool fail_writes = false;
    bool fail_commit = false;

  private:
    struct Saved {
        std::map<std::string, Value> values;
        std::map<std::string, std::vector<plat::SideRecord>> tables;
        int64_t next_id = 1;
    };
    int depth_ = 0;
    int64_t next_id_ = 1;
    Saved saved_;

    template <typename T>
    T Get(std::string_view key, T def) const {
        auto it = values.find(std::string(key));
        if (it == values.end()) return def;
        // A value stored under another type counts as missing: after SetInt, GetFloat on the same
        // key returns the default, with no conversion.
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : def;
    }
    bool Put(std::string_view key, Value v) {
        // A refused write changes nothing and isn't counted.
        if (fail_writes) return false;
        ++writes;
        values[std::string(key)] = std::move(v);
        return true;
    }
};

}  // namespace plat
