/*
 * Turns fault rules from text into Fault values and picks the one that applies to a request path,
 * refusing a malformed rule whole.
 */
#include "fault.h"

#include <charconv>

namespace glim::server {

namespace {

std::optional<int> ParseInt(std::string_view text, int min, int max) {
    int value = 0;
    // The number must fill the whole text: "50ms" stops at the m and is refused, and a value too
    // large for int comes back as an error.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

}  // namespace

bool Fault::Matches(std::string_view path) const {
    if (!route.empty() && route.back() == '*')
        return path.starts_with(std::string_view(route).substr(0, route.size() - 1));
    return path == route;
}

std::optional<Fault> ParseFault(std::string_view text) {
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0 || text[0] != '/') return std::nullopt;
    Fault fault;
    fault.route = std::string(text.substr(0, eq));
    const std::string_view action = text.substr(eq + 1);
    // Without a colon the name is the whole action and the argument stays empty, so a bare "delay"
    // fails in ParseInt.
    const size_t colon = action.find(':');
    const std::string_view name = action.substr(0, colon);
    const std::string_view arg =
        colon == std::string_view::npos ? std::string_view() : action.substr(colon + 1);
    if (name == "garbage" || name == "drop") {
        if (colon != std::string_view::npos) return std::nullopt;
        fault.kind = name == "garbage" ? Fault::Kind::kGarbage : Fault::Kind::kDrop;
        return fault;
    }
    if (name == "delay") {
        auto ms = ParseInt(arg, 0, 600000);
        if (!ms) return std::nullopt;
        fault.kind = Fault::Kind::kDelay;
        fault.value = *ms;
        return fault;
    }
    if (name == "status") {
        auto code = ParseInt(arg, 100, 599);
        if (!code) return std::nullopt;
        fault.kind = Fault::Kind::kStatus;
        fault.value = *code;
        return fault;
    }
    return std::nullopt;
}

// List order decides: a narrow route must stand before a wildcard that covers it.
const Fault* FindFault(const std::vector<Fault>& faults, std::string_view path) {
    for (const auto& fault : faults)
        if (fault.Matches(path)) return &fault;
    return nullptr;
}

}  // namespace glim::server
