/*
 * Reads numbers and flags out of configuration text and writes typed defaults as text of the same
 * form. A default of true becomes "true", which reads back as 1 or as true.
 */
#include "platform/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace plat {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

double RemoteValue::AsNumber() const {
    const std::string_view t = Trim(text);
    const std::string lower = Lower(t);
    if (lower == "true") return 1.0;
    if (lower == "false") return 0.0;
    double value = 0.0;
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, value);
    // The whole trimmed text must be a number: " 3.5 " gives 3.5, but "12px" gives 0 because
    // parsing stops before the end. A leading plus sign is not accepted either.
    if (ec != std::errc() || ptr != end) return 0.0;
    return value;
}

bool RemoteValue::AsBool() const {
    const std::string lower = Lower(Trim(text));
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" ||
           lower == "on";
}

std::string RemoteDefaultText(const RemoteDefaultValue& value) {
    struct Visitor {
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char buf[64];
            auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
            // to_chars writes the shortest text that reads back as the same double, so 0.1 becomes
            // "0.1" where to_string would give "0.100000".
            return ec == std::errc() ? std::string(buf, ptr) : std::to_string(v);
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace plat
