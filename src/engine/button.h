#pragma once
// A clickable widget: click listeners, called in order on each click while the
// button is interactable (its own flag and every CanvasGroup above it).
#include "engine/component.h"
#include "engine/pointer_handler.h"
#include "engine/signal.h"

namespace eng {

class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Signal<> onClick;
    // Scale the button to this while pressed (1 = no feedback).
    float pressedScale = 1.0f;
    // Its screen's or popup's main button: the Enter key taps it while a tap could reach it.
    bool mainButton = false;

    std::string Describe() const override { return interactable ? "Button" : "Button off"; }
    // Button flag and the CanvasGroups above it.
    bool IsInteractable() const override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace eng
