/*
 * Moves a tool picture along with the pointer. StartDrag sets the picture and the vertical gap to
 * the pointer, Update follows until the pointer is lifted, and GetSize works out a reach from that
 * gap, so it belongs after StartDrag.
 */
#include "match/drag_item_controller.h"

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen.h"
#include "match/type_index.h"

namespace glim {

void DragItemController::Awake() {
    cursor = node()->GetComponent<eng::Image>();
}

eng::Vec2 DragItemController::PointerWorld() const {
    eng::Engine* engine = eng::Engine::Current();
    if (engine == nullptr) return {};
    // Canvas coordinates start at a corner and world ones at the middle, so half the canvas is
    // taken off before scaling to units.
    const eng::Vec2 canvas = eng::Screen::ScreenToCanvas(engine->input().pointerPosition());
    return {(canvas.x - eng::Screen::kWidth * 0.5f) / eng::Screen::kPixelsPerUnit,
            (canvas.y - eng::Screen::kHeight * 0.5f) / eng::Screen::kPixelsPerUnit};
}

void DragItemController::StartDrag(const Picture& tool) {
    if (cursor == nullptr) return;
    cursor->sprite = tool;
    node()->SetActive(true);
    const eng::Vec2 touch = PointerWorld();
    // Only the vertical gap is kept; sideways the tool centres on the pointer with the first
    // Update.
    deltaPos = {0.0f, node()->WorldPosition().y - touch.y};
    isDragg = true;
}

void DragItemController::GetSize(int typeIndex) {
    switch (typeIndex) {
        case TypeIndex::Blush:
            currentSize = sizeBlush;
            break;
        case TypeIndex::Eyebrows:
            currentSize = sizeEyebrows;
            break;
        case TypeIndex::Eyeshadow:
            currentSize = sizeEyeshadow;
            break;
        case TypeIndex::Lips:
            currentSize = sizeLips;
            break;
        case TypeIndex::Mascara:
            currentSize = sizeMascara;
            break;
        default:
            break;
    }
    const eng::Vec2 size = node()->RectSize();
    // For lips {10, -30}, a 100 by 200 rectangle and a gap of 0.5, this gives x = 110 and y = -30
    // + 100 + 50 = 120.
    deltaSize = {size.x + currentSize.x, currentSize.y + size.y * 0.5f + deltaPos.y * 100.0f};
}

void DragItemController::Update(float) {
    if (!isDragg) return;
    eng::Engine* engine = eng::Engine::Current();
    if (engine == nullptr || !engine->input().pointerDown()) {
        // The finger lifted: the tool goes away.
        isDragg = false;
        node()->SetActive(false);
        return;
    }
    mousePos = PointerWorld();
    node()->SetWorldPosition(mousePos + deltaPos);
}

}  // namespace glim
