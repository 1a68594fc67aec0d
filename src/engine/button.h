#pragma once
// A clickable widget: an ordered list of click actions, run in order on each click while the
// button is interactable (its own flag and every CanvasGroup above it).
#include "engine/action.h"
#include "engine/component.h"
#include "engine/pointer_handler.h"

namespace eng {

class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Action<> onClick;
    // Scale the button to this while pressed (1 = no feedback).
    float pressedScale = 1.0f;

    // Button flag and the CanvasGroups above it.
    bool IsInteractable() const override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace eng
