#pragma once
// Fits the 750 x 1334 reference canvas into an output of any size, keeping its aspect:
// bars left/right on wide outputs, top/bottom on tall ones.
#include <SDL.h>

namespace eng {

struct Letterbox {
    static constexpr float kCanvasWidth = 750.0f;
    static constexpr float kCanvasHeight = 1334.0f;

    float scale = 1.0f;     // output pixels per canvas unit
    float offset_x = 0.0f;  // output pixel where the canvas starts
    float offset_y = 0.0f;

    // The letterbox for an output of `width` x `height` pixels.
    static Letterbox Fit(int width, int height);

    // Canvas units (origin top-left, y down) to output pixels and back.
    SDL_FPoint ToOutput(float x, float y) const {
        return {offset_x + x * scale, offset_y + y * scale};
    }
    SDL_FPoint ToCanvas(float x, float y) const {
        return {(x - offset_x) / scale, (y - offset_y) / scale};
    }
    // The canvas area in output pixels.
    SDL_Rect Viewport() const;
};

}  // namespace eng
