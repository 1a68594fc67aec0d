#pragma once
// The grid of the items a roadmap level unlocks: one cell per item, its thumbnail fading in
// once loaded.
#include <vector>

#include "engine/component.h"
#include "state/records/item.h"

namespace eng {
class Node;
class ScrollList;
}  // namespace eng

namespace glim {

class ItemUnlockedList : public eng::Component {
  public:
    // One entry per item shown.
    struct MyGridItemModel {
        Item item;
    };

    explicit ItemUnlockedList(eng::ScrollList* grid);

    // After 0.5 s the grid shows `items`.
    void RetrieveDataAndUpdate(std::vector<Item> items);
    const std::vector<MyGridItemModel>& Model() const { return model_; }

    void OnDestroy() override;

  private:
    void Fill(eng::Node* cell, int index);

    eng::ScrollList* grid_;
    std::vector<MyGridItemModel> model_;
};

}  // namespace glim
