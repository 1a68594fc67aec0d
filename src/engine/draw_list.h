#pragma once
// The renderer's view of a frame: every visible graphic in draw order (sorting layer, then
// order in layer, then tree order), with its screen quad, final tint, clip rect and the
// sprite masks that clip it. Build it once per frame; storage is reused between frames.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry.h"
#include "engine/sprite_renderer.h"

namespace eng {

class Node;
class Component;
class SpriteMask;
class Sprite;

struct DrawItem {
    enum class Kind : uint8_t { Sprite, Image, Text, Particles };
    Kind kind = Kind::Sprite;
    const Node* node = nullptr;
    // SpriteRenderer, Image, Text or ParticleEffect, matching kind.
    const Component* component = nullptr;
    // nullptr for text, and for images without a picture (a plain rectangle).
    const Sprite* sprite = nullptr;
    // Node-local coordinates to screen points (y down). Particles are placed with it.
    Affine transform;
    // The quad in node-local coordinates (sprite bounds in units, or the UI rect).
    RectF local;
    // The quad on screen, ready for SDL_RenderCopyExF: centre, size in screen points,
    // clockwise angle in degrees, mirroring.
    Vec2 centre;
    Vec2 size;
    float angle = 0.0f;
    bool flipX = false;
    bool flipY = false;
    // Component colour times the inherited colour and canvas-group alpha.
    Color color;
    int layer = 0;
    int order = 0;
    uint32_t treeIndex = 0;
    MaskInteraction interaction = MaskInteraction::None;
    // Indices into DrawList::masks() of the masks that clip this item (see MasksOf).
    uint32_t maskBegin = 0;
    uint32_t maskCount = 0;
    // Screen-space clip from RectMask ancestors.
    bool clipped = false;
    RectF clip;
};

struct MaskItem {
    const SpriteMask* mask = nullptr;
    const Node* node = nullptr;
    const Sprite* sprite = nullptr;
    Affine transform;
    RectF local;
    Vec2 centre;
    Vec2 size;
    float angle = 0.0f;
};

class DrawList {
  public:
    // Walks the given roots in order (active nodes, enabled components only).
    void Build(std::span<Node* const> roots);
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<MaskItem>& masks() const { return masks_; }
    // Masks clipping an item: for VisibleInsideMask the item shows inside their union, for
    // VisibleOutsideMask outside it. Empty for None.
    std::span<const uint32_t> MasksOf(const DrawItem& item) const {
        return {maskRefs_.data() + item.maskBegin, item.maskCount};
    }

  private:
    struct WalkState;
    void Walk(Node* node, const WalkState& parent);
    std::vector<DrawItem> items_;
    std::vector<MaskItem> masks_;
    std::vector<uint32_t> maskRefs_;
    uint32_t counter_ = 0;
};

// Canvas (y up) transform to screen points (y down).
Affine CanvasToScreenTransform();

}  // namespace eng
