#pragma once
// Alpha and interactivity for a whole subtree.
#include "engine/component.h"

namespace eng {

class CanvasGroup : public Component {
  public:
    CanvasGroup() : Component(ComponentKind::CanvasGroup) {}
    float alpha = 1.0f;
    // False: buttons below do not fire (they still block what is under them).
    bool interactable = true;
    // False: nothing below receives or blocks pointer hits.
    bool blocksRaycasts = true;
};

}  // namespace eng
