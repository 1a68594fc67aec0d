#pragma once
// In-memory preferences for tests: same typed semantics as the real store, plus a write count
// and a switch that makes writes fail.
#include <map>
#include <string>
#include <variant>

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
    bool DeleteKey(std::string_view key) override {
        values.erase(std::string(key));
        return true;
    }
    bool DeleteAll() override {
        values.clear();
        return true;
    }

    std::map<std::string, Value> values;
    int writes = 0;
    bool fail_writes = false;

  private:
    template <typename T>
    T Get(std::string_view key, T def) const {
        auto it = values.find(std::string(key));
        if (it == values.end()) return def;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : def;
    }
    bool Put(std::string_view key, Value v) {
        if (fail_writes) return false;
        ++writes;
        values[std::string(key)] = std::move(v);
        return true;
    }
};

}  // namespace plat
