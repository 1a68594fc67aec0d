#pragma once
// Field readers for layout component types, the engine's and the game's alike. Every field goes
// through the one forgiving reader: absent keeps the value, a wrong kind keeps it too and logs
// one line naming the file, node and field (while a layout loads), numbers are clamped to the
// target's range. Nothing here throws.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "platform/json_reading.h"

namespace eng {

struct LayoutContext;

// Logs that `key` is not `wanted` against the layout being read (nothing outside a load).
void ReportWrongField(std::string_view key, std::string_view wanted);

// A number (both axes) or [x, y]; false when absent or of the wrong kind.
bool ReadVec2(const nlohmann::json& fields, const char* key, Vec2* out);
// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1; false when absent or of the wrong kind.
bool ReadColor(const nlohmann::json& fields, const char* key, Color* out);
// A bool, number or text field; false (and `out` as it was) when absent or of the wrong kind.
template <typename T>
bool ReadField(const nlohmann::json& fields, const char* key, T* out) {
    return plat::ReadField(fields, key, *out, ReportWrongField);
}
// The field, or `def` when absent or of the wrong kind.
template <typename T>
T FieldOr(const nlohmann::json& fields, const char* key, T def) {
    ReadField(fields, key, &def);
    return def;
}

// While it lives, wrong fields are reported against `ctx` (the loader sets one per node and
// per component).
class LayoutFieldScope {
  public:
    explicit LayoutFieldScope(const LayoutContext& ctx);
    ~LayoutFieldScope();
    LayoutFieldScope(const LayoutFieldScope&) = delete;
    LayoutFieldScope& operator=(const LayoutFieldScope&) = delete;

  private:
    const LayoutContext* outer_;
};

}  // namespace eng
