#pragma once
// The node tree of one dressable model, bound by name from its layout (screens/match/model.json):
// the body, one slot per category position (slot k draws position k, its first child the front
// layer; the shoes' third child, the accessory slot's third child holds the sub-renderers), the
// shoe mask on the shoes' node, the hat mask with its child mask, and the dress-up sparkle.
// The player's model and the competitor's are two copies of the same layout.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/geometry.h"
#include "match/type_index.h"

namespace eng {
class Node;
class SpriteRenderer;
class SpriteMask;
class ParticleEffect;
}  // namespace eng

namespace glim {

class ChangeOrderLayerItem;
class SubTypeController;

class ModelRig : public eng::Component {
  public:
    // Node names every model layout has; checked when the rig binds.
    static constexpr std::array kNodes{"shadow", "body", "slots", "hatMask", "sparkle"};

    eng::SpriteRenderer* shadow = nullptr;
    eng::SpriteRenderer* body = nullptr;
    std::array<eng::SpriteRenderer*, TypeIndex::SlotCount> slots{};
    std::array<ChangeOrderLayerItem*, TypeIndex::SlotCount> orderLayers{};
    eng::SpriteMask* shoesMask = nullptr;
    eng::SpriteMask* hatMask = nullptr;
    eng::SpriteMask* hatMaskBack = nullptr;
    SubTypeController* subTypes = nullptr;
    eng::ParticleEffect* sparkle = nullptr;

    // False (one line logged) when the layout lacks a node or a slot.
    bool ok() const { return ok_; }
    // The slot's renderer, or nullptr for a position the model has no slot for.
    eng::SpriteRenderer* Slot(int position) const;
    eng::Node* SlotNode(int position) const;
    // The slot's front layer: its first child, the third for the shoes.
    eng::SpriteRenderer* Front(int position) const;
    // Shows or hides a slot (and what it carries).
    void SetSlotShown(int position, bool shown);
    bool SlotShown(int position) const;
    // Every renderer of the outfit (slots, front layers, sub-renderers) and the masks move to
    // `layerName`.
    void MoveOutfitToLayer(const std::string& layerName);
    // Plays the dress-up sparkle over a renderer's picture.
    void Sparkle(const eng::SpriteRenderer* renderer);

    void Awake() override;

  private:
    bool ok_ = false;
};

}  // namespace glim
