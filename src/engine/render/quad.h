#pragma once
// One textured quad of a frame, in screen points of the canvas (750 x 1334, y down).
#include <SDL.h>

#include "engine/geometry.h"

namespace eng {

struct Quad {
    SDL_Texture* texture = nullptr;  // null draws a solid quad in `tint`
    SDL_Rect src{0, 0, 0, 0};        // part of the texture; empty means all of it
    int width = 1;                   // size of the drawn part in texture pixels
    int height = 1;
    Affine to_screen;  // drawn-part pixels → screen points
    SDL_Color tint{255, 255, 255, 255};
    bool clipped = false;  // drawn only inside `clip` (screen points)
    // A piece of a nine-slice frame: its edges land on whole output pixels, so the pieces meet
    // without a seam.
    bool snapEdges = false;
    RectF clip;
};

}  // namespace eng
