#pragma once
// One category tab of the dress-up tab bar: its category, its state (locked by level,
// selected, unselected), the VIP gate, and what a click does. The bar shows the tabs in a
// recycling list; a tab draws itself onto whichever cell shows it.
#include <functional>
#include <string>

#include "engine/connection.h"
#include "engine/signal.h"
#include "state/picture.h"
#include "state/records/task_game.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

enum class TYPE_ITEM { make_up = 0, dress_up = 1 };
enum class STATUS_TYPE { unlock = 0, selected = 1, unselect = 2 };
// What a VIP upgrade started from.
enum class TYPE_UPGRADE {
    none = 0,
    itemDressUp = 1,
    itemMakeUp = 2,
    categoryDressup = 3,
    categoryMakeup = 4,
};

class TypeController {
  public:
    // Every enabled dress-up tab listens: a click first tells all tabs to unselect.
    static eng::Signal<>& OnClickType();

    explicit TypeController(const Services& services);
    virtual ~TypeController() = default;
    TypeController(const TypeController&) = delete;
    TypeController& operator=(const TypeController&) = delete;

    int typeIndex = 0;
    TYPE_ITEM type = TYPE_ITEM::dress_up;
    STATUS_TYPE status = STATUS_TYPE::unselect;
    bool isTypeVip = false;
    Picture spriteType;
    // The tab box pictures.
    Picture spriteSelected;
    Picture spriteUnselect;
    bool isCurTypeWhenUpgradeVimMember = false;
    Types data;
    // "Earn N trophies to get this category." (empty when open).
    std::string lockText;

    // The category and its position: icon, VIP mark, level lock, label.
    void Init(const Types& types, int index);
    // A tap (or the automatic first selection).
    void OnClick(bool isAuto);
    // Another tab was clicked: back to unselected, the VIP request forgotten.
    void OtherTypeClick();
    // After a VIP upgrade the tab that asked for it is clicked again.
    void UpgradeVipMembeSucess();
    // The tab's look on a cell of the bar.
    void Draw(eng::Node* cell) const;
    // Called when the tab's look changed (the bar redraws its cell).
    std::function<void()> onChanged;

  protected:
    virtual eng::Signal<>& Clicks() const { return OnClickType(); }
    // The screen's "VIP bought" notice this bar listens to.
    virtual eng::Signal<>& Upgrades() const;
    virtual TYPE_UPGRADE UpgradeKind() const { return TYPE_UPGRADE::categoryDressup; }
    // Closes the popups a category change closes.
    virtual void ClosePopups() const;
    virtual void DrawSelection(eng::Node* cell) const;
    // Dress-up icons are drawn 50 wide; makeup icons at their own size.
    virtual bool FixedIconWidth() const { return true; }
    void Changed() const;

    Services services_;

  private:
    eng::Connection otherClick_;
    eng::Connection upgrade_;
};

}  // namespace glim
