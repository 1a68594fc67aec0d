#pragma once
// The persistent key-value store every durable game value lives in.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One record of a side table: its number (each new record's is higher than any before it)
// and its text.
struct SideRecord {
    int64_t id = 0;
    std::string body;
    bool operator==(const SideRecord&) const = default;
};

// One int, float or string per key, each read with a caller-given default. A key holds one
// kind at a time; reading it as another kind returns the default. Writes are durable when the
// call returns (true) or logged and reported as false.
class Preferences {
  public:
    virtual ~Preferences() = default;

    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = {}) const = 0;

    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // A transaction: every write from BeginWrites to its EndWrites is stored together when
    // the outermost pair ends, or none of them is (pairs nest). Inside one, a write is
    // durable when the transaction ends, not when its call returns. BeginWrites always opens a
    // pair; false when the store could not start a transaction (the writes are then stored one
    // by one). EndWrites closes it: false when the writes could not be stored, or no pair is open.
    virtual bool BeginWrites() = 0;
    virtual bool EndWrites() = 0;

    // Side tables: lists of text records of one kind kept in the same store as the values and
    // written in the same transactions. A table is named by IsTableName's rule; another name
    // is refused with one log line. A table nobody wrote to reads as empty.
    // Adds a record; its id, or nothing when it could not be stored.
    virtual std::optional<int64_t> AddRecord(std::string_view table, std::string_view body) = 0;
    // Newest first: at most `limit` records after the `skip` newest.
    virtual std::vector<SideRecord> Records(std::string_view table, size_t limit,
                                            size_t skip = 0) const = 0;
    // Removes the records of these ids (ids not there are ignored).
    virtual bool RemoveRecords(std::string_view table, std::span<const int64_t> ids) = 0;
    // 1 to 32 lower-case letters, digits and '_', starting with a letter.
    static bool IsTableName(std::string_view table);

    // Derived kinds, defined once here over the virtual calls above.
    // A bool is the int 1 (true) or 0 (false); any other stored int reads as false.
    bool GetBool(std::string_view key, bool def = false) const;
    bool SetBool(std::string_view key, bool value);
    // Sequences are one string value holding a JSON array; an absent or unreadable key reads
    // as an empty sequence.
    std::vector<int> GetIntList(std::string_view key) const;
    bool SetIntList(std::string_view key, const std::vector<int>& values);
    std::vector<std::string> GetStringList(std::string_view key) const;
    bool SetStringList(std::string_view key, const std::vector<std::string>& values);
};

// Holds a transaction for as long as it lives: what is written meanwhile is stored together.
// End() closes it early and reports whether the writes were stored; otherwise the scope's end
// does (a failure is logged by the store).
class WriteScope {
  public:
    explicit WriteScope(Preferences& preferences) : preferences_(preferences) {
        preferences_.BeginWrites();
    }
    ~WriteScope() { End(); }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    bool End() {
        if (ended_) return stored_;
        ended_ = true;
        stored_ = preferences_.EndWrites();
        return stored_;
    }

  private:
    Preferences& preferences_;
    bool ended_ = false;
    bool stored_ = false;
};

}  // namespace plat
