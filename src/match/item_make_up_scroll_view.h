#pragma once
// The makeup list of makeup mode: the dress-up list's rules with tinted looks, every VIP item
// shown as VIP, its own buttons, and its own buy popup with the hire-by-advert offer.
#include "engine/connection.h"
#include "engine/geometry.h"
#include "match/item_scroll_base.h"

namespace glim {

class ItemMakeUpScrollView : public ItemScrollBase {
  public:
    // A selected cell's tint, and the others'.
    static constexpr eng::Color kSelectedTint{0.09411765f, 0.8745098f, 0.59607846f, 1.0f};
    static constexpr eng::Color kNormalTint{1.0f, 1.0f, 1.0f, 1.0f};

    // `screen` holds the makeup popups.
    ItemMakeUpScrollView(const Services& services, eng::ScrollList* list, eng::Node* screen);

    eng::Node *popupAds = nullptr, *objItemSoft = nullptr, *objItemHard = nullptr,
              *hireText = nullptr, *buttonHire = nullptr, *buttonHireDisable = nullptr,
              *buttonBuy = nullptr, *buttonBuyHard = nullptr, *priceBuyText = nullptr,
              *priceBuyTextHard = nullptr, *popupConfirmItemVip = nullptr;

    void SelectItem(int position, int key, bool isBuy, bool showTick);
    void SelectItemVip(int position, int key, bool isBuy);
    // The buy popup for the cell's item.
    void ShowComfirmBuyPopup(int position);
    // Hides it; with isRemote every item of the category comes off.
    void ClosePopupAds(bool isRemote);
    void ShowConfirmVipItem(int position);
    void ClosePopupConfirmVipItem(bool isRemote);
    // The VIP popup closes after an upgrade.
    void UpgradeVipMembeSucess();
    bool PopupAdsShown() const;

    void Awake() override;
    void OnEnable() override;

  protected:
    double RefillDelay() const override { return 0.2; }
    bool ListsAllInTutorial(int position) const override;
    void DrawCell(ItemCell& cell, int position, const Item& item) override;

  private:
    void ItemUIHandle(ItemCell& cell, const Item& item, bool isHire) const;
    void Tint(ItemCell& cell, bool selected) const;
    void TakeOffCategory();
    void Buy(bool cash);

    eng::Node* screen_;
    eng::Subscriptions clicks_;
    eng::Connection upgraded_;
    int popupPosition_ = -1;
};

}  // namespace glim
