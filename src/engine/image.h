#pragma once
// A UI picture filling its node's rect. Without a sprite it draws a plain rectangle of its colour.
#include <optional>

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

namespace eng {

class Image : public Component {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() : Component(ComponentKind::Image) {}

    SpritePtr sprite;
    Color color;
    // Receives (and blocks) pointer hits.
    bool raycastTarget = true;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0 fills from left / bottom / top (radial: clockwise from the top).
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    // Nine-slice borders of this use of the picture; without them the picture's own. A picture
    // shared by several screens keeps each screen's borders.
    std::optional<Sprite::Border> border;

    // Resize the node's rect to the sprite's pixel size.
    void SetNativeSize();
};

}  // namespace eng
