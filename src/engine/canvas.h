#pragma once
// Puts the UI graphics below it on a sorting layer and order (default: layer "UI", order 0).
// Within the same layer and order, graphics draw in tree order.
#include <string_view>

#include "engine/component.h"
#include "engine/sorting_layers.h"

namespace eng {

class Canvas : public Component {
  public:
    Canvas() : Component(ComponentKind::Canvas) {}
    int sortingLayer = SortingLayers::UiIndex();
    int sortingOrder = 0;
    void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::Index(name); }
};

}  // namespace eng
