#pragma once
// Faults the reference server can inject on chosen routes, for tests of the game's failure paths.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glim::server {

struct Fault {
    enum class Kind { kDelay, kStatus, kGarbage, kDrop };

    std::string route;  // "/api/ip", or a prefix ending in '*' ("/export/*")
    Kind kind = Kind::kDelay;
    int value = 0;  // milliseconds for a delay, the status code for a status

    bool Matches(std::string_view path) const;
};

// Reads "ROUTE=delay:MS", "ROUTE=status:CODE", "ROUTE=garbage" or "ROUTE=drop".
std::optional<Fault> ParseFault(std::string_view text);

// The first fault whose route matches `path`.
const Fault* FindFault(const std::vector<Fault>& faults, std::string_view path);

}  // namespace glim::server
