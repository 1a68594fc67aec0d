#pragma once
// Reading a whole JSON document into a record.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace glim {

// Parses `text` as a JSON object; on failure logs one line naming `what` and returns nothing.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, std::string_view what);

// Reads `text` into `out`. A text that is not a JSON object leaves `out` unchanged, logs one
// line ("Cannot read <what>: <reason>") and returns false.
template <class T>
bool ParseJson(std::string_view text, T& out, std::string_view what) {
    auto doc = ParseJsonDocument(text, what);
    if (!doc) return false;
    T value;
    from_json(*doc, value);
    out = std::move(value);
    return true;
}

// The record as JSON text (compact). Text fields that are not valid UTF-8 (a name cut
// mid-character) are written with U+FFFD in place of the bad bytes instead of throwing.
template <class T>
std::string ToJsonText(const T& value) {
    nlohmann::json j;
    to_json(j, value);
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace glim
