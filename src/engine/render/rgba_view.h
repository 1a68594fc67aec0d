#pragma once
// Read-only access to tightly packed 8-bit RGBA pixels (row-major, top row first).
#include <cstdint>

namespace eng {

struct RgbaView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    bool Empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    const uint8_t* At(int x, int y) const {
        return pixels + (static_cast<size_t>(y) * width + x) * 4;
    }
};

}  // namespace eng
