/*
 * Turns pointer events into press scaling and click signals, with clicks gated by the button's own
 * flag and the groups above it.
 */
#include "engine/button.h"

#include "engine/canvas_group.h"
#include "engine/node.h"

namespace eng {

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the button's own node, so a CanvasGroup beside the button counts too.
    for (const Node* n = node(); n; n = n->parent()) {
        auto* g = n->GetComponent<CanvasGroup>();
        if (g && g->enabled() && !g->interactable) return false;
    }
    return true;
}

void Button::OnPointerDown(const PointerEvent&) {
    if (pressedScale != 1.0f && node()) node()->SetScale(pressedScale);
}

void Button::OnPointerUp(const PointerEvent&) {
    if (pressedScale != 1.0f && node()) node()->SetScale(1.0f);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Emit();
}

}  // namespace eng
