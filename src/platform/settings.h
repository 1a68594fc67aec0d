#pragma once
// The game's settings: every address and key, read from the built-in settings file and
// overridden key by key (deep merge) by an optional file given on the command line.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/json_reading.h"

namespace plat {

// The application's package id, read by the device, the store and its receipt validator.
inline constexpr const char* kPackageIdSetting = "package_id";

class Settings {
  public:
    Settings() = default;
    explicit Settings(nlohmann::json values);
    // Settings({{"network", "off"}}) for tests and tools.
    explicit Settings(nlohmann::json::initializer_list_t values)
        : Settings(nlohmann::json(values)) {}

    // Reads `builtin`, then merges `override_file` over it when given. A file that is missing
    // or malformed logs one line and leaves the values it would have changed as they were.
    static Settings Load(const std::filesystem::path& builtin,
                         const std::filesystem::path& override_file = {});
    // The built-in settings file of this build (content/builtin/settings.json).
    static std::filesystem::path BuiltinPath();

    // Values by path: "server_api_url", "ads/app_key". A missing value or one of another
    // kind gives the default.
    std::string GetString(std::string_view path, std::string_view def = {}) const;
    int64_t GetInt(std::string_view path, int64_t def = 0) const;
    double GetDouble(std::string_view path, double def = 0.0) const;
    bool GetBool(std::string_view path, bool def = false) const;
    // Any kind the forgiving reader knows (int, float...): numbers clamped to the kind's range.
    template <class T>
    T GetAs(std::string_view path, T def) const {
        const auto* v = Find(path);
        T out = def;
        if (v && !JsonTo(*v, out)) out = def;
        return out;
    }
    // The raw value at a path (a section object, a list...), or null when absent.
    nlohmann::json Get(std::string_view path) const;
    bool Has(std::string_view path) const;

    // Merges `overrides` over the current values: objects merge key by key, anything else
    // replaces.
    void Merge(const nlohmann::json& overrides);
    const nlohmann::json& Values() const { return values_; }

  private:
    const nlohmann::json* Find(std::string_view path) const;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace plat
