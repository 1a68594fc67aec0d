/*
 * Decides what each dress-up cell looks like and what a tap on it does. DrawCell sorts an item by
 * tutorial, placeholder, worn, VIP-locked and price, in that order, then sets the marks through
 * ItemUIHandle and binds one button. A tap on an item not yet worn goes through SelectItem or
 * SelectItemVip, which tell ItemController first and then call Remember, so the redraw comes back
 * through DrawCell with the new worn item. isBackDefaultSkin carries a skin tried on without
 * owning it from the tap to SetDefaultSkin, which puts the default skin back.
 */
#include "match/item_scroll_view.h"

#include "engine/image.h"
#include "engine/node.h"
#include "match/item_controller.h"
#include "match/type_index.h"
#include "match/ui_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

namespace {
constexpr const char* kPurchaseToProceed = "You need to purchase the item to proceed!";
constexpr const char* kUpgradeToProceed =
    "You need to upgrade to VIP Member to get this item to proceed!";
}  // namespace

ItemScrollView::ItemScrollView(const Services& services, eng::ScrollList* list)
    : ItemScrollBase(services, list) {}

bool ItemScrollView::ListsAllInTutorial(int position) const {
    return position == TypeIndex::DressSet || position == TypeIndex::Shoes ||
           position == TypeIndex::Hair || position == TypeIndex::Lips;
}

void ItemScrollView::SetBackground(ItemCell& cell, bool selected) const {
    if (auto* image = cell.background ? cell.background->GetComponent<eng::Image>() : nullptr) {
        image->sprite = selected ? bgSelect : bgNormal;
    }
}

void ItemScrollView::DrawCell(ItemCell& cell, int position, const Item& item) {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    const int key = KeyOf(position);
    // The default skin's cell is the one showing the default skin, wherever the list puts it.
    if (!isSetDefaultSkin && items->typeID == TypeId::Skin && item.id == TypeId::DefaultSkinItem) {
        isSetDefaultSkin = true;
        defaultSkin = position;
    }
    // The placeholder is ruled out before the ids are compared, so its empty item is never taken
    // for the worn one.
    const bool selected = !IsPlaceholder(position) && Worn(key) == item.id;

    if (!TutorialDone()) {
        // Everything is free in the tutorial.
        if (!IsPlaceholder(position)) items->SetPriceOf(item.id, 0);
        ItemUIHandle(cell, item, false, false, selected);
        SetBackground(cell, selected);
        // In the tutorial a worn item gets an empty action, so tapping it again neither takes it
        // off nor reports the step twice.
        if (selected) {
            recentSelectedID[key] = position;
            cell.Bind([] {});
        } else {
            cell.Bind([this, position, key] {
                SelectItem(position, key, true, true, false);
                TutorialStep();
            });
        }
        return;
    }
    if (IsPlaceholder(position)) {
        SetBackground(cell, false);
        ItemUIHandle(cell, item, false, false, false);
        LastItemButton(cell);
        return;
    }
    // The VIP lock counts only while SubSolution is on and the item has not been bought. Otherwise
    // a VIP item is sorted by its price like the rest.
    const bool vipLocked = item.vip == 1 && SubSolution() && !Bought(item.id);
    // A worn item is settled here, before the price is looked at, so its button takes it off
    // instead of offering it again.
    if (selected) {
        recentSelectedID[key] = position;
        SetBackground(cell, true);
        if (vipLocked) {
            ItemUIHandle(cell, item, false, !IsMember(), true);
            SelectedItemButton(cell, position, key, !IsMember());
        } else {
            ItemUIHandle(cell, item, true, false, true);
            SelectedItemButton(cell, position, key, false);
        }
        return;
    }
    SetBackground(cell, false);
    ItemUIHandle(cell, item, false, false, false);
    if (vipLocked) {
        if (IsMember()) {
            NormalItemButton(cell, position, key);
        } else {
            VipItem(cell, position, key, item);
        }
    } else if (item.price < 0) {
        HireItemButton(cell, position, key);
    } else if (item.price > 0) {
        BuyItemButton(cell, position, key, item);
    } else {
        NormalItemButton(cell, position, key);
    }
}

void ItemScrollView::ItemUIHandle(ItemCell& cell, const Item& item, bool isHire, bool isItemVip,
                                  bool itemselected) const {
    // All marks start hidden and each branch turns on only its own, so ApplyLook also clears what
    // a recycled cell showed before. The branches follow the same order as DrawCell and must stay
    // in step with it, or a cell would show one state and act on another.
    CellLook look;
    if (!TutorialDone()) {
        look.tick = itemselected;
    } else if (IsPlaceholder(cell.position)) {
        look.lock = true;
    } else if (item.vip == 1 && SubSolution() && !Bought(item.id)) {
        look.vipIcon = true;
        look.vipBackground = isItemVip;
        // For a VIP item the tick tells that the player is a member, not that the item is worn.
        look.tick = IsMember();
    } else if (item.price < 0) {
        look.priceGroup = true;
        look.hire = true;
        look.tick = isHire;
    } else if (item.price == 0) {
        // A free item is ticked whether it is worn or not; here only the background tells which
        // one is on.
        look.tick = true;
    } else {
        // With a price of 300, an unworn cell shows the price group, the price and perhaps a
        // discount, while a worn one swaps them all for the purchase mark. ShowPrice fills the
        // texts of both looks.
        ShowPrice(cell, item);
        look.discount = !itemselected;
        look.priceGroup = !itemselected;
        look.price = !itemselected;
        look.purchase = itemselected;
    }
    ApplyLook(cell, look);
}

// ---- buttons ---------------------------------------------------------------------------------

void ItemScrollView::NormalItemButton(ItemCell& cell, int position, int key) {
    cell.Bind([this, position, key] {
        SelectItem(position, key, true, true, false);
        // A purchase or VIP item tapped earlier may have locked submitting, so picking a free one
        // lifts the lock.
        if (UIController::instance) UIController::instance->SetSubmitLocked(false);
    });
}

void ItemScrollView::SelectedItemButton(ItemCell& cell, int position, int key, bool vip) {
    if (vip && cell.vipBackground) cell.vipBackground->SetActive(true);
    cell.Bind([this, position, key] {
        // The skin cannot be taken off by tapping it.
        if (key == TypeId::Skin) return;
        if (ItemController* items = ItemController::instance) {
            items->RemoveItem(false, key, true, false, false);
        }
        if (UIController* ui = UIController::instance) {
            ui->CloseComfirmAdsBuyPopup();
            ui->CloseConfirmItemvip();
        }
        // The redraw comes after RemoveItem because DrawCell reads the worn id; if the item still
        // counted as worn, the key would be remembered again.
        recentSelectedID.erase(key);
        UpdateHolder(position);
    });
}

void ItemScrollView::VipItem(ItemCell& cell, int position, int key, const Item& item) {
    // The item is copied because the reference points to a local of Fill, which is gone by the
    // time the cell is tapped.
    const Item shown = item;
    cell.Bind([this, position, key, shown] {
        UIController* ui = UIController::instance;
        // Asked again at the tap, since the player may have become a member after the cell was
        // drawn.
        if (IsMember()) {
            SelectItem(position, key, true, false, false);
            if (ui) ui->SetSubmitLocked(false);
            return;
        }
        if (ui) {
            ui->CloseComfirmAdsBuyPopup();
            ui->ShowConfirmItemVip(position, shown);
        }
        const RemoteConfigController* remote = RemoteConfigController::instance;
        // With previewVipItem at 1, the item goes on as a preview. SelectItem gets false for
        // isCloseItemVip so that the VIP popup opened just above stays open, and true for
        // isBackDefault so that a previewed skin is later taken back.
        if (remote && remote->previewVipItem == 1) {
            SelectItem(position, key, false, false, true);
        } else {
            SelectItemVip(position, key);
        }
        if (ui) ui->SetSubmitLocked(true, kUpgradeToProceed);
    });
}

void ItemScrollView::BuyItemButton(ItemCell& cell, int position, int key, const Item& item) {
    const Item shown = item;
    cell.Bind([this, position, key, shown] {
        UIController* ui = UIController::instance;
        if (ui) {
            ui->CloseConfirmItemvip();
            ui->ShowComfirmBuyPopup(position, shown);
        }
        // showTick is false here because SelectItem would otherwise close the buy popup that was
        // just opened.
        SelectItem(position, key, false, true, false);
        if (ui) ui->SetSubmitLocked(true, kPurchaseToProceed);
    });
}

void ItemScrollView::HireItemButton(ItemCell& cell, int position, int key) {
    // A hired item is put on at once and leaves submitting unlocked, with the same steps as a free
    // one.
    cell.Bind([this, position, key] {
        SelectItem(position, key, true, true, false);
        if (UIController::instance) UIController::instance->SetSubmitLocked(false);
    });
}

void ItemScrollView::LastItemButton(ItemCell& cell) {
    eng::NodeRef ref = cell.node()->Ref();
    // The cell is found again through its NodeRef at the tap, and nothing happens if it is gone.
    cell.Bind([this, ref] {
        if (eng::Node* n = ref.get()) {
            if (ItemCell* c = n->GetComponent<ItemCell>()) ShowLockTooltip(*c);
        }
    });
}

// ---- putting on ------------------------------------------------------------------------------

void ItemScrollView::SelectItem(int position, int key, bool showTick, bool isCloseItemVip,
                                bool isBackDefault) {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    items->SelectOnClick(position, nullptr, false);
    UIController* ui = UIController::instance;
    if (showTick && ui) ui->CloseComfirmAdsBuyPopup();
    // This has to follow SelectOnClick: Remember redraws the old and the new cell, and both draw
    // from the worn id of that moment.
    Remember(key, position);
    // Without SubSolution there is no VIP lock, so the VIP popup and the skin flag are left alone.
    // With it, picking a skin with isBackDefault false also cancels the return planned by an
    // earlier preview.
    if (SubSolution()) {
        if (isCloseItemVip && ui) ui->CloseConfirmItemvip();
        if (key == TypeId::Skin) isBackDefaultSkin = isBackDefault;
    }
}

void ItemScrollView::SelectItemVip(int position, int key) {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    items->SelectOnClick(position, nullptr, true);
    // The redraw happens between picking and RemoveItem, so the cell is drawn from what
    // SelectOnClick left as worn.
    Remember(key, position);
    items->RemoveItem(false, key, true, true, false);
    if (key == TypeId::Skin) isBackDefaultSkin = true;
}

void ItemScrollView::SetDefaultSkin() {
    if (!isBackDefaultSkin) return;
    // Cleared at once so that one preview leads to one return; a second call does nothing until
    // another skin sets the flag.
    isBackDefaultSkin = false;
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    // The worn id is set before UpdateHolder, which needs it to draw the default skin's cell as
    // selected. It is set even when the list has no such item.
    items->idItemSelected[TypeId::Skin] = TypeId::DefaultSkinItem;
    // Found by its item, not by its place: a list without it has no cell to mark.
    int cell = -1;
    if (const std::vector<Item>* skins = items->ItemsOf(TypeId::Skin)) {
        for (size_t i = 0; i < skins->size(); ++i) {
            if ((*skins)[i].id == TypeId::DefaultSkinItem) cell = static_cast<int>(i);
        }
    }
    if (cell < 0) return;
    defaultSkin = cell;
    recentSelectedID[TypeId::Skin] = cell;
    // Only a list that shows the skins has its cell on screen; the skin list draws it when it
    // fills.
    if (items->typeID == TypeId::Skin) UpdateHolder(cell);
}

}  // namespace glim
