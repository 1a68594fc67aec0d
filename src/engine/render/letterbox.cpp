/*
 * Computes the centred box from the tighter of the two axis ratios.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox Letterbox::Fit(int width, int height) {
    Letterbox box;
    // The default scale of 1 keeps ToCanvas from dividing by zero.
    if (width <= 0 || height <= 0) return box;
    // An output of 1500 x 1334 gives min(2, 1) = 1 and offset_x 375.
    box.scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
    box.offset_x = std::floor((width - kCanvasWidth * box.scale) * 0.5f);
    box.offset_y = std::floor((height - kCanvasHeight * box.scale) * 0.5f);
    return box;
}

SDL_Rect Letterbox::Viewport() const {
    return {static_cast<int>(offset_x), static_cast<int>(offset_y),
            static_cast<int>(std::lround(kCanvasWidth * scale)),
            static_cast<int>(std::lround(kCanvasHeight * scale))};
}

}  // namespace eng
