#pragma once
// Components that react to the pointer implement this. Input sends the events to the nearest
// handler at or above the topmost raycast target under the pointer.
#include "engine/geometry.h"

namespace eng {

struct PointerEvent {
    Vec2 screen;       // screen points, y down
    Vec2 pressScreen;  // where the press began
    Vec2 delta;        // movement since the previous event, screen points
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Press and release on the same handler without a drag.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Wants drags (scroll lists): a move past the threshold turns the press into a drag.
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Takes presses and clicks (a scroll list only takes drags).
    virtual bool WantsClick() const { return true; }
    // Whether clicks reach it now (buttons: interactable and no group forbids it).
    virtual bool IsInteractable() const { return true; }
    // The mouse wheel turned over it by `notches` (positive: away from the player, so up).
    // False when it has nothing to scroll: the wheel then goes to the handler above.
    virtual bool OnScroll(float /*notches*/) { return false; }
};

}  // namespace eng
