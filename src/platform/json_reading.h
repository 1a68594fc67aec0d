#pragma once
// Reading JSON that came from outside the game (content, layouts, settings, remote values,
// server answers, request bodies, stored text): one bounded parser and one forgiving field
// reader, so no reader recurses without limit, throws on a wrong kind or overflows a number.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Deepest nesting of arrays and objects accepted: far beyond any layout or record the game
// has, far below what recursion over the document can take.
inline constexpr int kMaxJsonDepth = 100;

// The document, or nothing when the text does not parse or nests deeper than kMaxJsonDepth
// (refused before anything is built); `error` then holds a short printable reason.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

// The value converted to the target's kind: booleans, strings, and numbers into any numeric
// target (a fraction truncated toward zero, a whole number clamped to the target's range, a
// float target clamped to its finite range). False, with `out` untouched, for another kind.
bool JsonTo(const nlohmann::json& value, bool& out);
bool JsonTo(const nlohmann::json& value, int& out);
bool JsonTo(const nlohmann::json& value, int64_t& out);
bool JsonTo(const nlohmann::json& value, float& out);
bool JsonTo(const nlohmann::json& value, double& out);
bool JsonTo(const nlohmann::json& value, std::string& out);

// Told about a field that is present but of the wrong kind (`wanted` names the kind).
using WrongKind = std::function<void(std::string_view key, std::string_view wanted)>;

std::string_view JsonKindName(const bool&);
std::string_view JsonKindName(const int&);
std::string_view JsonKindName(const int64_t&);
std::string_view JsonKindName(const float&);
std::string_view JsonKindName(const double&);
std::string_view JsonKindName(const std::string&);

// Reads `key` of an object into `out`. Absent, not an object, or of the wrong kind: `out` keeps
// its value and the call returns false (a wrong kind is reported to `wrong` when given).
template <class T>
bool ReadField(const nlohmann::json& j, std::string_view key, T& out, const WrongKind& wrong = {}) {
    if (!j.is_object()) return false;
    const auto it = j.find(key);
    if (it == j.end()) return false;
    if (JsonTo(*it, out)) return true;
    if (wrong) wrong(key, JsonKindName(out));
    return false;
}

}  // namespace plat
