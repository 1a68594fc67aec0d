#pragma once
// Clips everything below its node to the node's rect (scroll-list viewports).
#include "engine/component.h"

namespace eng {

class RectMask : public Component {
  public:
    RectMask() : Component(ComponentKind::RectMask) {}
};

}  // namespace eng
