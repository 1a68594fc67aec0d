/*
 * Builds one small node per child category under a shared content node and keeps the resulting
 * items in a list that the fades, layer changes and lookups walk. Init fills that list from the
 * loaded match data, so the other calls do nothing until it has run. Each node holds a main
 * renderer and a first child for the front layer, and the two move between sorting layers
 * together.
 */
#include "match/sub_type_controller.h"

#include <memory>

#include "engine/node.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "match/change_order_layer_item.h"
#include "state/load_data_controller.h"

namespace glim {

void SubTypeItem::Awake() {
    spriteRenderer = node()->GetComponent<eng::SpriteRenderer>();
    changeOrderLayer = node()->GetComponent<ChangeOrderLayerItem>();
}

eng::SpriteRenderer* SubTypeItem::front() const {
    if (node()->ChildCount() == 0) return nullptr;
    return node()->Child(0)->GetComponent<eng::SpriteRenderer>();
}

void SubTypeItem::Init(const Types& types, const std::string& layerName) {
    data = types;
    if (changeOrderLayer) changeOrderLayer->SetOrderLayer(types.order_layer, layerName);
    if (eng::SpriteRenderer* f = front()) {
        // The front layer gets the negated order: an order_layer of 3 gives -3 here, while 3
        // itself goes to changeOrderLayer.
        f->sortingOrder = -types.order_layer;
        f->SetSortingLayer(layerName);
    }
}

void SubTypeController::Awake() {
    if (content == nullptr && node()->ChildCount() > 2) content = node()->Child(2);
}

void SubTypeController::Init(int id, int modelType) {
    if (content == nullptr || LoadDataController::instance == nullptr) return;
    // A second Init replaces the set instead of adding to it. The list holds plain pointers, so it
    // is emptied together with the nodes.
    for (SubTypeItem* sub : subTypeItems) sub->node()->Destroy();
    subTypeItems.clear();
    const LoadDataController& data = *LoadDataController::instance;
    const std::string layer = modelType == 0 ? "DressUp" : "Bot Competitor";
    for (const ItemType& itemType : data.itemData.types) {
        auto it = data.typeData.find(itemType.type);
        if (it == data.typeData.end() || it->second.parent_id != id) continue;
        eng::Node* sub = content->CreateChild(it->second.name);
        // SubTypeItem::Awake looks up the renderer and the order component on this node, so both
        // are added before it.
        sub->AddComponent<eng::SpriteRenderer>();
        sub->CreateChild("front")->AddComponent<eng::SpriteRenderer>();
        sub->AddComponent<ChangeOrderLayerItem>();
        auto* item = sub->AddComponent<SubTypeItem>();
        item->Init(it->second, layer);
        subTypeItems.push_back(item);
    }
}

void SubTypeController::ShowSubTypeItem() {
    for (SubTypeItem* sub : subTypeItems) {
        eng::Node* n = sub->node();
        n->SetAlpha(0.0f);
        n->RunTween(eng::tween::FadeTo(1.0f, 0.8f));
    }
}

void SubTypeController::ChangeOrderLayer(const std::string& layerName) {
    for (SubTypeItem* sub : subTypeItems) {
        if (sub->spriteRenderer) sub->spriteRenderer->SetSortingLayer(layerName);
        if (eng::SpriteRenderer* f = sub->front()) f->SetSortingLayer(layerName);
    }
}

// With duplicate ids the first one built wins.
SubTypeItem* SubTypeController::ItemFor(int typeId) const {
    for (SubTypeItem* sub : subTypeItems) {
        if (sub->data.id == typeId) return sub;
    }
    return nullptr;
}

}  // namespace glim
