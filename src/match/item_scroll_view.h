#pragma once
// The dress-up item list (clothes, shoes, jewellery, accessories, hair, skin): each cell shows
// one item owned, for sale, hired, VIP-locked, selected, or the locked placeholder, and its
// button puts the item on, takes it off, offers it for sale or offers the VIP upgrade.
#include "match/item_scroll_base.h"

namespace glim {

class ItemScrollView : public ItemScrollBase {
  public:
    ItemScrollView(const Services& services, eng::ScrollList* list);

    // The cell backgrounds: normal and selected.
    Picture bgNormal;
    Picture bgSelect;
    // The cell of the default skin in the skin category, captured once.
    bool isSetDefaultSkin = false;
    int defaultSkin = -1;
    // The skin goes back to the default when the player leaves the skin category.
    bool isBackDefaultSkin = false;

    // Puts an item on from a cell.
    void SelectItem(int position, int key, bool showTick, bool isCloseItemVip, bool isBackDefault);
    // Marks a VIP item as picked without drawing it.
    void SelectItemVip(int position, int key);
    void SetDefaultSkin() override;

  protected:
    double RefillDelay() const override { return 0.0; }
    bool ListsAllInTutorial(int position) const override;
    void DrawCell(ItemCell& cell, int position, const Item& item) override;

  private:
    void ItemUIHandle(ItemCell& cell, const Item& item, bool isHire, bool isItemVip,
                      bool itemselected) const;
    void SetBackground(ItemCell& cell, bool selected) const;
    void NormalItemButton(ItemCell& cell, int position, int key);
    void SelectedItemButton(ItemCell& cell, int position, int key, bool vip);
    void VipItem(ItemCell& cell, int position, int key, const Item& item);
    void BuyItemButton(ItemCell& cell, int position, int key, const Item& item);
    void HireItemButton(ItemCell& cell, int position, int key);
    void LastItemButton(ItemCell& cell);
};

}  // namespace glim
