#pragma once
// Draws a sprite at its node in world space, ordered by sorting layer and order in layer.
#include <string_view>

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/sorting_layers.h"
#include "engine/sprite.h"

namespace eng {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
  public:
    SpriteRenderer() : Component(ComponentKind::SpriteRenderer) {}

    SpritePtr sprite;
    Color color;
    int sortingLayer = 0;  // SortingLayers index
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    bool flipX = false;
    bool flipY = false;

    void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::Index(name); }
    const std::string& sortingLayerName() const { return SortingLayers::Name(sortingLayer); }
};

}  // namespace eng
