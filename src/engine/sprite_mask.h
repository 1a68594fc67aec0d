#pragma once
// A mask shaped by its sprite's alpha. It clips renderers on its sorting layer whose order lies
// in (backOrder, frontOrder] and whose mask interaction asks for it.
#include <string_view>

#include "engine/component.h"
#include "engine/sorting_layers.h"
#include "engine/sprite.h"

namespace eng {

class SpriteMask : public Component {
  public:
    SpriteMask() : Component(ComponentKind::SpriteMask) {}

    SpritePtr sprite;
    int sortingLayer = 0;
    int backOrder = -1;
    int frontOrder = 0;
    // Pixels with alpha above this count as inside.
    float alphaCutoff = 0.2f;

    void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::Index(name); }
    void SetRange(int back, int front) {
        backOrder = back;
        frontOrder = front;
    }
    bool Covers(int layer, int order) const {
        return layer == sortingLayer && order > backOrder && order <= frontOrder;
    }
};

}  // namespace eng
