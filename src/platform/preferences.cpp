#include "platform/preferences.h"

#include <nlohmann/json.hpp>

#include "platform/json_reading.h"
#include "platform/log.h"

namespace plat {

namespace {

// Reads a packed sequence; anything that is not a JSON array of the wanted kind reads as empty.
template <typename T>
std::vector<T> Unpack(std::string_view key, const std::string& text) {
    if (text.empty()) return {};
    const std::optional<nlohmann::json> doc = ParseJson(text);
    std::vector<T> out;
    bool ok = doc && doc->is_array();
    if (ok) {
        for (const auto& v : *doc) {
            // Whole numbers only: a packed int list never holds fractions.
            if constexpr (std::is_same_v<T, int>) ok = v.is_number_integer();
            T item{};
            ok = ok && JsonTo(v, item);
            if (!ok) break;
            out.push_back(std::move(item));
        }
    }
    if (!ok) {
        Log().warn("Preferences: value of {} is not a packed list; reading it as empty", key);
        return {};
    }
    return out;
}

}  // namespace

bool Preferences::IsTableName(std::string_view table) {
    if (table.empty() || table.size() > 32 || table[0] < 'a' || table[0] > 'z') return false;
    for (char c : table) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool Preferences::GetBool(std::string_view key, bool def) const {
    if (!HasKey(key)) return def;
    return GetInt(key, 0) == 1;
}

bool Preferences::SetBool(std::string_view key, bool value) {
    return SetInt(key, value ? 1 : 0);
}

std::vector<int> Preferences::GetIntList(std::string_view key) const {
    return Unpack<int>(key, GetString(key));
}

bool Preferences::SetIntList(std::string_view key, const std::vector<int>& values) {
    return SetString(key, nlohmann::json(values).dump());
}

std::vector<std::string> Preferences::GetStringList(std::string_view key) const {
    return Unpack<std::string>(key, GetString(key));
}

bool Preferences::SetStringList(std::string_view key, const std::vector<std::string>& values) {
    // Invalid UTF-8 is kept byte for byte as replacement characters rather than throwing.
    return SetString(
        key, nlohmann::json(values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace plat
