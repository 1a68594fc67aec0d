#pragma once
// The persistent key-value store every durable game value lives in.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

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

}  // namespace plat
