#pragma once
// The accessory slot of a model carries one sub-renderer per accessory child category, so a
// hat, a scarf and wings can be worn at once, each at its own drawing order.
#include <string>
#include <vector>

#include "engine/component.h"
#include "state/records/task_game.h"

namespace eng {
class Node;
class SpriteRenderer;
}  // namespace eng

namespace glim {

class ChangeOrderLayerItem;

// One sub-renderer: the child category it draws and its renderer (front layer: first child).
class SubTypeItem : public eng::Component {
  public:
    Types data;
    eng::SpriteRenderer* spriteRenderer = nullptr;
    ChangeOrderLayerItem* changeOrderLayer = nullptr;

    // The renderer takes the category's order, its front layer minus that, on `layerName`.
    void Init(const Types& types, const std::string& layerName);
    // The front layer's renderer.
    eng::SpriteRenderer* front() const;

    void Awake() override;
};

class SubTypeController : public eng::Component {
  public:
    // The parent of the sub-renderers (the accessory slot's third child).
    eng::Node* content = nullptr;
    std::vector<SubTypeItem*> subTypeItems;

    // One sub-renderer for every category of the match's items whose parent is `id`, in the
    // items' order; modelType 0 draws on "DressUp" (the player), 1 on "Bot Competitor".
    void Init(int id, int modelType);
    // Every sub-renderer fades in over 0.8 s.
    void ShowSubTypeItem();
    // Every sub-renderer and its front layer move to `layerName`.
    void ChangeOrderLayer(const std::string& layerName);
    // The sub-renderer of a child category, or nullptr.
    SubTypeItem* ItemFor(int typeId) const;

    void Awake() override;
};

}  // namespace glim
