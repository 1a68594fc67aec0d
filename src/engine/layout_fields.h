#pragma once
// Field readers for layout component types, the engine's and the game's alike. A field that is
// present but of the wrong shape throws std::runtime_error; the loader logs it with the file
// and node path and goes on with the next component.
#include <nlohmann/json.hpp>

#include "engine/geometry.h"

namespace eng {

// A number (both axes) or [x, y]; false when absent.
bool ReadVec2(const nlohmann::json& fields, const char* key, Vec2* out);
// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1; false when absent.
bool ReadColor(const nlohmann::json& fields, const char* key, Color* out);
// Any other field, left as it is when absent.
template <typename T>
void ReadField(const nlohmann::json& fields, const char* key, T* out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    *out = it->get<T>();
}

}  // namespace eng
