#pragma once
// The reference canvas every layout is written in, and the safe-area insets of the device.
//
// Screen points: 750 x 1334, origin top-left, y down — what the renderer draws to and what
// pointer events carry. Node-local coordinates are y up (see README.md).
#include "engine/geometry.h"

namespace eng {

class Screen {
  public:
    static constexpr float kWidth = 750.0f;
    static constexpr float kHeight = 1334.0f;
    // World (sprite) coordinates: 100 canvas pixels per unit, origin at the canvas centre.
    static constexpr float kPixelsPerUnit = 100.0f;

    // Insets in reference units: the notch at the top, the banner advert at the bottom.
    // Nodes flagged safeArea lay out inside the canvas minus these.
    static void SetSafeInsets(float top, float bottom);
    static float TopInset();
    static float BottomInset();

    // Canvas (y up, origin bottom-left) <-> screen point (y down, origin top-left).
    static constexpr Vec2 CanvasToScreen(Vec2 p) { return {p.x, kHeight - p.y}; }
    static constexpr Vec2 ScreenToCanvas(Vec2 p) { return {p.x, kHeight - p.y}; }
};

}  // namespace eng
