#pragma once
// The makeup tool's cursor: it follows the finger while it is held, offset so the tool's tip
// stays where the touch began, with a per-tool offset (lips, blush, eyeshadow, eyebrows,
// mascara) for a brush that wants to know its reach.
#include "engine/component.h"
#include "engine/geometry.h"
#include "state/picture.h"

namespace eng {
class Image;
}

namespace glim {

class DragItemController : public eng::Component {
  public:
    eng::Image* cursor = nullptr;
    // Pointer and cursor, in world units.
    eng::Vec2 mousePos;
    eng::Vec2 deltaPos;
    eng::Vec2 deltaSize;
    bool isDragg = false;
    eng::Vec2 currentSize;
    eng::Vec2 sizeLips{10.0f, -30.0f};
    eng::Vec2 sizeBlush{-20.0f, -30.0f};
    eng::Vec2 sizeEyeshadow{24.0f, -30.0f};
    eng::Vec2 sizeEyebrows{32.0f, -30.0f};
    eng::Vec2 sizeMascara{15.0f, -35.0f};

    // Starts following the pointer with `tool` as the cursor's picture.
    void StartDrag(const Picture& tool);
    // The tool offset of a category position (others keep the previous one).
    void GetSize(int typeIndex);

    void Awake() override;
    void Update(float dt) override;

  private:
    eng::Vec2 PointerWorld() const;
};

}  // namespace glim
