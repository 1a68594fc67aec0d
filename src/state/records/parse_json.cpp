/*
 * Parses text into a JSON document whose root is an object, or logs one warning and returns
 * nothing.
 */
#include "state/records/parse_json.h"

#include <string>

#include "platform/json_reading.h"
#include "platform/log.h"

namespace glim {

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, std::string_view what) {
    std::string error;
    auto doc = plat::ParseJson(text, &error);
    if (!doc) {
        plat::Log().warn("Cannot read {}: {}", what, error);
        return std::nullopt;
    }
    // A bare array such as [1] is valid JSON, but from_json would turn it into a default record
    // and ParseJson would overwrite `out` with it.
    if (!doc->is_object()) {
        plat::Log().warn("Cannot read {}: the document is not a JSON object", what);
        return std::nullopt;
    }
    return doc;
}

}  // namespace glim
