/*
 * Turns anchors, pivot and offsets into a local pivot position and a size, after trimming the
 * reference by the safe-area insets when asked.
 */
#include "engine/rect_transform.h"

#include "engine/screen.h"

namespace eng {

void ResolveRect(const RectTransform& r, RectF ref, Vec2* localPosition, Vec2* size) {
    if (r.safeArea) {
        float top = Screen::TopInset();
        float bottom = Screen::BottomInset();
        ref.y += bottom;
        ref.h -= top + bottom;
    }
    float x0 = ref.x + ref.w * r.anchorMin.x;
    float x1 = ref.x + ref.w * r.anchorMax.x;
    float y0 = ref.y + ref.h * r.anchorMin.y;
    float y1 = ref.y + ref.h * r.anchorMax.y;
    // Stretched anchors 0 and 1 on a 750 wide reference with sizeDelta -40 give 710.
    Vec2 sz{(x1 - x0) + r.sizeDelta.x, (y1 - y0) + r.sizeDelta.y};
    Vec2 refPoint{x0 + (x1 - x0) * r.pivot.x, y0 + (y1 - y0) * r.pivot.y};
    if (localPosition) *localPosition = refPoint + r.anchoredPosition;
    if (size) *size = sz;
}

}  // namespace eng
