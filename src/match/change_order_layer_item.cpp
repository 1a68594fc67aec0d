/*
 * Keeps a slot's mask and scan layer just above the slot in drawing order. Awake collects the
 * renderers, SetOrderLayer moves the slot, and ChangeOrderLayer derives the other two from the
 * slot's current order.
 */
#include "match/change_order_layer_item.h"

#include "engine/node.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"

namespace glim {

void ChangeOrderLayerItem::Awake() {
    itemRenderer = node()->GetComponent<eng::SpriteRenderer>();
    itemMask = node()->GetComponent<eng::SpriteMask>();
    if (node()->ChildCount() > 1) {
        scanRenderer = node()->Child(1)->GetComponent<eng::SpriteRenderer>();
    }
}

void ChangeOrderLayerItem::SetOrderLayer(int order, const std::string& layerName) {
    if (itemRenderer == nullptr) return;
    // Written first, because ChangeOrderLayer reads the order back from the renderer. Order 10
    // gives a mask range of 11 to 12 and a scan layer at 12.
    itemRenderer->sortingOrder = order;
    itemRenderer->SetSortingLayer(layerName);
    if (itemMask != nullptr) ChangeOrderLayer(layerName);
}

void ChangeOrderLayerItem::ChangeOrderLayer(const std::string& layerName) {
    if (itemRenderer == nullptr) return;
    const int order = itemRenderer->sortingOrder;
    if (itemMask != nullptr) {
        itemMask->SetRange(order + 1, order + 2);
        itemMask->SetSortingLayer(layerName);
    }
    if (scanRenderer != nullptr) {
        scanRenderer->sortingOrder = order + 2;
        scanRenderer->SetSortingLayer(layerName);
    }
}

}  // namespace glim
