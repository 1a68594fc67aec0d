/*
 * Parses the compound field kinds, pairs and colours, and sends complaints about malformed fields
 * to the layout being read. That layout is a thread-local pointer which LayoutFieldScope sets and
 * restores, so the readers need no context argument and stay silent when no scope is alive.
 */
#include "engine/layout_fields.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/layout.h"

namespace eng {

namespace {

// The layout being read on this thread, if any.
thread_local const LayoutContext* current = nullptr;

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColor(const nlohmann::json& v) {
    float c[4] = {1, 1, 1, 1};
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return std::nullopt;
        // Two hex digits per channel: "#ff8000" gives 1, 128/255 (about 0.5) and 0, with alpha
        // staying at the preset 1.
        for (size_t i = 0; i < s.size() / 2; ++i) {
            const int hi = Hex(s[2 * i]), lo = Hex(s[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (size_t i = 0; i < v.size(); ++i)
            if (!plat::JsonTo(v[i], c[i])) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

}  // namespace

void ReportWrongField(std::string_view key, std::string_view wanted) {
    if (current) current->Warn(fmt::format("\"{}\" is not {}; ignored", key, wanted));
}

// Scopes nest: the previous context is kept and put back on exit, so they must end in reverse
// order, and ctx must outlive the scope.
LayoutFieldScope::LayoutFieldScope(const LayoutContext& ctx) : outer_(current) {
    current = &ctx;
}

LayoutFieldScope::~LayoutFieldScope() {
    current = outer_;
}

bool ReadVec2(const nlohmann::json& j, const char* key, Vec2* out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    float v = 0;
    if (plat::JsonTo(*it, v)) {
        *out = {v, v};
        return true;
    }
    // Filled apart from out, so a pair whose second entry fails cannot leave out half written.
    Vec2 both;
    if (it->is_array() && it->size() == 2 && plat::JsonTo((*it)[0], both.x) &&
        plat::JsonTo((*it)[1], both.y)) {
        *out = both;
        return true;
    }
    ReportWrongField(key, "[x, y]");
    return false;
}

bool ReadColor(const nlohmann::json& j, const char* key, Color* out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (auto c = ParseColor(*it)) {
        *out = *c;
        return true;
    }
    ReportWrongField(key, "a colour");
    return false;
}

}  // namespace eng
