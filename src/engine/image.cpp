/*
 * Sizes a UI node to its sprite's pixels, first collapsing its anchors onto anchorMin so that
 * sizeDelta is the whole size.
 */
#include "engine/image.h"

#include "engine/node.h"

namespace eng {

void Image::SetNativeSize() {
    if (!sprite || !node()) return;
    RectTransform& r = node()->MakeUI();
    r.anchorMax = r.anchorMin;
    r.sizeDelta = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

}  // namespace eng
