#include "state/records/parse_json.h"

#include <string>

#include "platform/log.h"

namespace glim {

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, std::string_view what) {
    try {
        auto doc = nlohmann::json::parse(text);
        if (!doc.is_object()) {
            plat::Log().warn("Cannot read {}: the document is not a JSON object", what);
            return std::nullopt;
        }
        return doc;
    } catch (const nlohmann::json::exception& e) {
        plat::Log().warn("Cannot read {}: {}", what, e.what());
        return std::nullopt;
    }
}

}  // namespace glim
