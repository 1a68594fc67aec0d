#pragma once
// Sits on a body slot and keeps the slot's own mask and scan layer in step with the slot's
// drawing order: the mask clips just above the slot, the scan layer draws there.
#include <string>

#include "engine/component.h"

namespace eng {
class SpriteRenderer;
class SpriteMask;
}  // namespace eng

namespace glim {

class ChangeOrderLayerItem : public eng::Component {
  public:
    // The slot's own renderer.
    eng::SpriteRenderer* itemRenderer = nullptr;
    // A mask on the same node, when it has one.
    eng::SpriteMask* itemMask = nullptr;
    // The second child's renderer, when the node has more than one child.
    eng::SpriteRenderer* scanRenderer = nullptr;

    // The slot draws at `order` on `layerName`; its mask and scan layer follow.
    void SetOrderLayer(int order, const std::string& layerName);
    // Mask from order + 1 to + 2, scan at order + 2, both on `layerName`.
    void ChangeOrderLayer(const std::string& layerName);

    void Awake() override;
};

}  // namespace glim
