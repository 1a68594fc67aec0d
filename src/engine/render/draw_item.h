#pragma once
// One textured quad of a frame, in canvas units, ready for the output.
#include <SDL.h>

#include "engine/render/affine.h"

namespace eng {

struct DrawItem {
    SDL_Texture* texture = nullptr;  // null draws a solid quad in `tint`
    int width = 1;                   // texture size in its own pixels
    int height = 1;
    Affine to_canvas;                // texture pixels → canvas units
    SDL_Color tint{255, 255, 255, 255};
};

}  // namespace eng
