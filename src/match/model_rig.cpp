/*
 * Binds a model's layout to typed pointers and offers slot-level operations on it. Awake looks up
 * the named nodes, then fills the slot array, then the parts that hang below particular slots;
 * each stage depends on the one before, and a failure clears ok_. Slot is the single
 * bounds-checked entry to the array, and SlotNode, Front and the show, hide and layer methods go
 * through it, so an invalid position becomes a null pointer or no action.
 */
#include "match/model_rig.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "match/change_order_layer_item.h"
#include "match/sub_type_controller.h"
#include "platform/log.h"

namespace glim {

void ModelRig::Awake() {
    eng::Node* root = node();
    ok_ = true;
    // Logs and carries on instead of returning at once, so a broken layout reports all its missing
    // nodes in one go.
    auto need = [&](const char* name) {
        eng::Node* n = root->Find(name);
        if (n == nullptr) {
            plat::Log().error("model layout: no node '{}' under {}", name, root->Path());
            ok_ = false;
        }
        return n;
    };
    eng::Node* nodes[kNodes.size()];
    // The indices used below follow the order of kNodes: 0 shadow, 1 body, 2 slots, 3 hatMask, 4
    // sparkle. Reordering that array means changing them too.
    for (size_t i = 0; i < kNodes.size(); ++i) nodes[i] = need(kNodes[i]);
    if (!ok_) return;
    shadow = nodes[0]->GetComponent<eng::SpriteRenderer>();
    body = nodes[1]->GetComponent<eng::SpriteRenderer>();
    eng::Node* slotRoot = nodes[2];
    hatMask = nodes[3]->GetComponent<eng::SpriteMask>();
    if (nodes[3]->ChildCount() > 0)
        hatMaskBack = nodes[3]->Child(0)->GetComponent<eng::SpriteMask>();
    sparkle = nodes[4]->GetComponent<eng::ParticleEffect>();
    // Extra slot children are accepted and ignored; too few would make the loop below read past
    // the last child. The shadow and the sparkle are not required, so users of those pointers must
    // allow for null.
    if (slotRoot->ChildCount() < slots.size() || !body || !hatMask || !hatMaskBack) {
        plat::Log().error("model layout: {} needs {} slots, a body and both hat masks",
                          root->Path(), slots.size());
        ok_ = false;
        return;
    }
    for (size_t k = 0; k < slots.size(); ++k) {
        eng::Node* slot = slotRoot->Child(k);
        slots[k] = slot->GetComponent<eng::SpriteRenderer>();
        if (slots[k] == nullptr) slots[k] = slot->AddComponent<eng::SpriteRenderer>();
        orderLayers[k] = slot->AddComponent<ChangeOrderLayerItem>();
    }
    shoesMask = slotRoot->Child(TypeIndex::Shoes)->GetComponent<eng::SpriteMask>();
    subTypes = slotRoot->Child(TypeIndex::Accessory)->AddComponent<SubTypeController>();
    // Front reads the slots array, so this check has to come after the loop that fills it. On
    // failure the pointers bound so far stay set and only ok() tells.
    if (!shoesMask || !subTypes->content || !Front(TypeIndex::Shoes)) {
        plat::Log().error(
            "model layout: {} lacks the shoe mask, a shoes front or the accessory "
            "content",
            root->Path());
        ok_ = false;
    }
}

eng::SpriteRenderer* ModelRig::Slot(int position) const {
    if (position < 0 || position >= TypeIndex::SlotCount) return nullptr;
    return slots[static_cast<size_t>(position)];
}

eng::Node* ModelRig::SlotNode(int position) const {
    eng::SpriteRenderer* r = Slot(position);
    return r ? r->node() : nullptr;
}

eng::SpriteRenderer* ModelRig::Front(int position) const {
    eng::Node* slot = SlotNode(position);
    // The shoes need at least three children for a front layer, other positions at least one.
    const size_t child = position == TypeIndex::Shoes ? 2 : 0;
    if (slot == nullptr || slot->ChildCount() <= child) return nullptr;
    return slot->Child(child)->GetComponent<eng::SpriteRenderer>();
}

void ModelRig::SetSlotShown(int position, bool shown) {
    if (eng::Node* slot = SlotNode(position)) slot->SetActive(shown);
}

bool ModelRig::SlotShown(int position) const {
    eng::Node* slot = SlotNode(position);
    // Also false when a parent of the slot is hidden, so the answer can differ from the last
    // SetSlotShown.
    return slot != nullptr && slot->activeInHierarchy();
}

// The masks move along with the renderers so that masks and pictures stay on the same sorting
// layer.
void ModelRig::MoveOutfitToLayer(const std::string& layerName) {
    for (int k = 0; k < TypeIndex::SlotCount; ++k) {
        if (eng::SpriteRenderer* r = Slot(k)) r->SetSortingLayer(layerName);
        if (eng::SpriteRenderer* f = Front(k)) f->SetSortingLayer(layerName);
    }
    if (shoesMask) shoesMask->SetSortingLayer(layerName);
    if (hatMask) hatMask->SetSortingLayer(layerName);
    if (hatMaskBack) hatMaskBack->SetSortingLayer(layerName);
    if (subTypes) subTypes->ChangeOrderLayer(layerName);
}

void ModelRig::Sparkle(const eng::SpriteRenderer* r) {
    if (sparkle == nullptr || r == nullptr || !r->sprite) return;
    eng::Node* at = sparkle->node();
    at->SetWorldPosition(r->node()->WorldPosition());
    // Over the picture's bounds, in the sparkle's own units.
    const eng::Vec2 size = r->sprite->UnitSize() * r->node()->scale().x;
    at->SetScale(1.0f);
    sparkle->radius = std::max(size.x, size.y) * 0.5f;
    sparkle->Play();
}

}  // namespace glim
