#pragma once
// The layout data of a UI node, in reference units of the 750 x 1334 canvas (y up).
// Anchors are fractions of the parent's rect; the pivot is a fraction of the node's own rect.
#include "engine/geometry.h"

namespace eng {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Offset of the pivot from the anchor reference point.
    Vec2 anchoredPosition{0.0f, 0.0f};
    // Size minus the size of the anchor box (equals the size when both anchors coincide).
    Vec2 sizeDelta{100.0f, 100.0f};
    // Lay out against the parent's rect minus the safe-area insets (notch, banner).
    bool safeArea = false;
};

// Lays a rect out against the reference rect its anchors resolve in (the parent's rect in the
// parent's local coordinates): the pivot's local position and the rect's size.
void ResolveRect(const RectTransform& r, RectF reference, Vec2* localPosition, Vec2* size);

}  // namespace eng
