/*
 * Parses outside JSON text into a document and converts single values to C++ types, reporting
 * failure by return value. ParseJson scans the bracket depth, then lets the library build the tree
 * and turns its exceptions into a short reason. The JsonTo overloads check the kind before get<>()
 * and write `out` only on success, which ReadField in the header needs to keep a caller's default.
 */
#include "platform/json_reading.h"

#include <cmath>
#include <limits>

#include "platform/clamp_int.h"
#include "platform/log.h"

namespace plat {

namespace {

// True when no array or object in `text` lies deeper than `limit`. Counts brackets outside
// strings only; the parser finds any other fault afterwards.
bool NestingWithin(std::string_view text, int limit) {
    // Strings are tracked so that brackets inside them do not count; in "a\"[" the escaped quote
    // does not end the string, and the bracket after it is ignored.
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero, but the parser stops with an error at
            // that closer, before any openers behind it.
            --depth;
        }
    }
    return true;
}

template <class Int>
bool JsonToInt(const nlohmann::json& v, Int& out) {
    // Unsigned must be tested first, because is_number_integer() is true for unsigned values too,
    // and one above the int64_t maximum would turn negative in the branch below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        // 3000000000 read into an int becomes 2147483647.
        out = u > static_cast<uint64_t>(std::numeric_limits<Int>::max())
                  ? std::numeric_limits<Int>::max()
                  : static_cast<Int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        out = i < std::numeric_limits<Int>::min()   ? std::numeric_limits<Int>::min()
              : i > std::numeric_limits<Int>::max() ? std::numeric_limits<Int>::max()
                                                    : static_cast<Int>(i);
    } else if (v.is_number_float()) {
        out = ClampToInt<Int>(v.get<double>());
    } else {
        return false;
    }
    return true;
}

}  // namespace

// `error` is written only on failure; after a success it still holds whatever the caller had in
// it.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<nlohmann::json> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (!NestingWithin(text, kMaxJsonDepth))
        return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library quotes the offending token whole; it may be megabytes of anything.
        return fail(Excerpt(e.what(), 160));
    }
}

bool JsonTo(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool JsonTo(const nlohmann::json& v, int& out) {
    return JsonToInt(v, out);
}

bool JsonTo(const nlohmann::json& v, int64_t& out) {
    return JsonToInt(v, out);
}

bool JsonTo(const nlohmann::json& v, float& out) {
    double d = 0;
    // Goes through a local double, so `out` stays untouched when the value is not a number.
    if (!JsonTo(v, d)) return false;
    out = ClampToFloat(d);
    return true;
}

bool JsonTo(const nlohmann::json& v, double& out) {
    // Whole numbers pass as well; those beyond 2^53 may be rounded.
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}

bool JsonTo(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// The argument only selects the overload by its type and its value is not read, so ReadField can
// pass the `out` it failed to fill.
std::string_view JsonKindName(const bool&) {
    return "true or false";
}
std::string_view JsonKindName(const int&) {
    return "a number";
}
std::string_view JsonKindName(const int64_t&) {
    return "a number";
}
std::string_view JsonKindName(const float&) {
    return "a number";
}
std::string_view JsonKindName(const double&) {
    return "a number";
}
std::string_view JsonKindName(const std::string&) {
    return "a text";
}

}  // namespace plat
