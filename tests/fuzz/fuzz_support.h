#pragma once
// What every harness shares: the input cut into texts, and a log that formats and escapes every
// line as the game does but prints none of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace fuzz {

// The texts of an input, cut at each line "%%" (a seed file is its texts joined that way).
// Always `count` texts; missing ones are empty, a surplus stays in the last one.
inline std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t count) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kCut = "\n%%\n";
    std::vector<std::string> out;
    size_t from = 0;
    while (out.size() + 1 < count) {
        const size_t at = all.find(kCut, from);
        if (at == std::string_view::npos) break;
        out.emplace_back(all.substr(from, at - from));
        from = at + kCut.size();
    }
    out.emplace_back(from <= all.size() ? all.substr(from) : std::string_view());
    out.resize(count);
    return out;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Lines still go through the escaping logger; the sinks are dropped so nothing is printed.
inline void QuietLog() {
    static const bool once = [] {
        plat::Log().sinks().clear();
        return true;
    }();
    (void)once;
}

// The fakes keep every request and event they saw; a harness that keeps its world from input
// to input clears them, or memory grows with the run.
template <class Fakes>
void Forget(Fakes& fake) {
    fake.http.sent.clear();
    fake.analytics.events.clear();
}

// A property of the reader that does not hold: a finding (libFuzzer saves the input).
[[noreturn]] inline void Finding(const char* what) {
    fprintf(stderr, "finding: %s\n", what);
    __builtin_trap();
}

}  // namespace fuzz
