/*
 * Runs the makeup list: it draws each cell according to the state of its item and decides what a
 * tap on it does. DrawCell picks the look through ItemUIHandle and binds a tap handler, which puts
 * the item on through ItemController, takes it off, or opens the buy or VIP popup. An item can be
 * on the model before it is paid for, so closing either popup by its own button takes it off
 * again. The buy and VIP popups share one remembered position, set when a popup opens and read by
 * Buy. Awake has to run first, since it finds the popup nodes and connects their buttons.
 */
#include "match/item_make_up_scroll_view.h"

#include <fmt/format.h>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/text.h"
#include "match/drag_item_controller.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/match_keys.h"
#include "match/type_index.h"
#include "match/ui_controller.h"
#include "platform/analytics.h"
#include "services/ad_controller.h"
#include "services/log_tracking_event.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

namespace {
constexpr const char* kPurchaseToProceed = "You need to purchase the item to proceed!";

// A null node, or one without a Text component, is skipped, so callers can pass popup nodes that
// were not found.
void SetText(eng::Node* node, const std::string& text) {
    if (auto* t = node ? node->GetComponent<eng::Text>() : nullptr) t->SetText(text);
}
}  // namespace

ItemMakeUpScrollView::ItemMakeUpScrollView(const Services& services, eng::ScrollList* list,
                                           eng::Node* screen)
    : ItemScrollBase(services, list), screen_(screen) {}

// Without a screen every popup pointer stays null and no button is connected; the methods below
// check these pointers before using them, so cells can still be tapped while the popups simply
// never open.
void ItemMakeUpScrollView::Awake() {
    auto find = [this](const char* name) {
        return screen_ ? eng::FindNamed(screen_, name) : nullptr;
    };
    popupAds = find("popupAds");
    objItemSoft = find("objItemSoft");
    objItemHard = find("objItemHard");
    hireText = find("hireText");
    buttonHire = find("buttonHire");
    buttonHireDisable = find("buttonHireDisable");
    buttonBuy = find("buttonBuy");
    buttonBuyHard = find("buttonBuyHard");
    priceBuyText = find("priceBuyText");
    priceBuyTextHard = find("priceBuyTextHard");
    popupConfirmItemVip = find("popupConfirmItemVip");
    if (screen_ == nullptr) return;
    // The hire button disables itself once the advert is requested, so a second tap cannot request
    // another. ShowComfirmBuyPopup (for a cash item) and ClosePopupAds enable it again.
    clicks_ += eng::OnClick(buttonHire, [this] {
        if (GameController::instance) GameController::instance->WatchAds("makeup");
        if (buttonHire) eng::ButtonOf(buttonHire)->interactable = false;
        if (UIController::instance && popupAds) UIController::instance->ClosePanel(popupAds);
    });
    clicks_ += eng::OnClick(buttonBuy, [this] { Buy(true); });
    clicks_ += eng::OnClick(buttonBuyHard, [this] { Buy(false); });
    // The close buttons pass true, which also takes off the item being tried on; internal callers
    // pass false to hide the popup and leave the outfit alone.
    clicks_ += eng::OnClick(find("btnClosePopupAds"), [this] { ClosePopupAds(true); });
    clicks_ += eng::OnClick(find("btnClosePopupConfirmItemVip"),
                            [this] { ClosePopupConfirmVipItem(true); });
    clicks_ += eng::OnClick(find("btnUpgradePopupConfirmItemVip"), [] {
        if (UIController::instance) UIController::instance->ShowPopupPremiumItemVip();
    });
    upgraded_ = UIController::OnUpgradeVipMembeSucessAtItemMakeUp().Connect(
        [this] { UpgradeVipMembeSucess(); });
}

void ItemMakeUpScrollView::OnEnable() {}

bool ItemMakeUpScrollView::ListsAllInTutorial(int position) const {
    return position == TypeIndex::DressSet;
}

void ItemMakeUpScrollView::Tint(ItemCell& cell, bool selected) const {
    if (auto* image = cell.background ? cell.background->GetComponent<eng::Image>() : nullptr) {
        image->color = selected ? kSelectedTint : kNormalTint;
    }
}

// The order of the cases matters: tutorial, placeholder, worn, VIP, priced, then owned or hired. A
// worn item is handled before VIP and price, so tapping it takes it off whatever it costs. Every
// case binds its own tap handler.
void ItemMakeUpScrollView::DrawCell(ItemCell& cell, int position, const Item& item) {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    const int key = KeyOf(position);
    const bool selected = !IsPlaceholder(position) && Worn(key) == item.id;
    if (!TutorialDone()) {
        // Items cost nothing while the tutorial runs. The price is set on every copy, so the same
        // item in another list agrees.
        if (!IsPlaceholder(position)) items->SetPriceOf(item.id, 0);
        Tint(cell, selected);
        ItemUIHandle(cell, item, false);
        if (selected) {
            recentSelectedID[key] = position;
            // In the tutorial a tap on the worn item does nothing, so the player cannot undress
            // the step just made.
            cell.Bind([] {});
        } else {
            cell.Bind([this, position, key] {
                SelectItem(position, key, false, true);
                TutorialStep();
            });
        }
        return;
    }
    if (IsPlaceholder(position)) {
        Tint(cell, false);
        ItemUIHandle(cell, item, false);
        // The handler keeps a node reference instead of the cell itself and looks it up at the
        // tap, so no tooltip is attempted when the node is gone.
        eng::NodeRef ref = cell.node()->Ref();
        cell.Bind([this, ref] {
            if (eng::Node* n = ref.get()) {
                if (ItemCell* c = n->GetComponent<ItemCell>()) ShowLockTooltip(*c);
            }
        });
        return;
    }
    // With SubSolution() off, a VIP item is treated by its price alone, like any other item.
    const bool vip = item.vip == 1 && SubSolution();
    Tint(cell, selected);
    ItemUIHandle(cell, item, selected);
    if (selected) {
        recentSelectedID[key] = position;
        if (vip && !IsMember() && cell.vipBackground) cell.vipBackground->SetActive(true);
        // The item comes off and its remembered position is erased before UpdateHolder, so the
        // cell is updated from the new state and not as still worn.
        cell.Bind([this, position, key] {
            if (ItemController::instance) {
                ItemController::instance->RemoveItem(false, key, true, false, false);
            }
            ClosePopupConfirmVipItem(false);
            recentSelectedID.erase(key);
            UpdateHolder(position);
        });
        return;
    }
    if (vip) {
        // Membership and the preview setting are read at the tap, not when the cell is drawn, so
        // an upgrade made in between counts at once. The popup is shown last because SelectItem
        // closes a VIP popup that is open.
        cell.Bind([this, position, key] {
            if (IsMember()) {
                SelectItem(position, key, false, true);
                return;
            }
            const RemoteConfigController* remote = RemoteConfigController::instance;
            if (remote && remote->previewVipItem == 1) {
                SelectItem(position, key, false, false);
            } else {
                SelectItemVip(position, key, false);
            }
            ShowConfirmVipItem(position);
        });
    } else if (item.price > 0) {
        // The item goes on the model while the buy popup is open, and submitting is locked because
        // it is not paid for yet.
        cell.Bind([this, position, key] {
            ShowComfirmBuyPopup(position);
            ClosePopupConfirmVipItem(false);
            SelectItem(position, key, true, false);
            if (UIController::instance) {
                UIController::instance->SetSubmitLocked(true, kPurchaseToProceed);
            }
        });
    } else {
        // Reached with price 0 or below, which means owned or hired, so submitting is unlocked.
        cell.Bind([this, position, key] {
            SelectItem(position, key, false, true);
            if (UIController::instance) UIController::instance->SetSubmitLocked(false);
        });
    }
}

// The first matching case wins. With SubSolution() on, a VIP item priced 500 shows the VIP icon
// and no price; with it off, the same item shows 500. A price of -1 shows the hire mark, ticked
// only while worn, and 0 shows a plain tick.
void ItemMakeUpScrollView::ItemUIHandle(ItemCell& cell, const Item& item, bool isHire) const {
    CellLook look;
    if (!TutorialDone()) {
        // nothing but the picture
    } else if (IsPlaceholder(cell.position)) {
        look.lock = true;
    } else if (item.vip == 1 && SubSolution()) {
        look.vipIcon = true;
        look.tick = IsMember();
    } else if (item.price < 0) {
        look.priceGroup = true;
        look.hire = true;
        look.tick = isHire;
    } else if (item.price > 0) {
        ShowPrice(cell, item);
        look.priceGroup = true;
        look.price = true;
        look.discount = true;
    } else {
        look.tick = true;
    }
    ApplyLook(cell, look);
}

// ---- putting on ------------------------------------------------------------------------------

void ItemMakeUpScrollView::SelectItem(int position, int key, bool /*isBuy*/, bool /*showTick*/) {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    items->SelectOnClick(position, nullptr, false);
    if (TutorialDone()) {
        CallHook(MatchHooks::Get().makeupItemPutOn, "TutorialMakeup", items->typeIndex);
    }
    // The tool follows the finger while it stays down on the cell.
    if (UIController* ui = UIController::instance; ui && ui->dragItem()) {
        // Dragging needs a cell for this position; without one the item is still put on. The tool
        // is moved to the cell before the drag starts, so it sets out from the tapped picture.
        if (eng::Node* cell = CellAt(position)) {
            auto* thumb = eng::FindNamed(cell, "thumbnail");
            auto* image = thumb ? thumb->GetComponent<eng::Image>() : nullptr;
            ui->dragItem()->node()->SetCanvasPosition(cell->CanvasPosition());
            ui->dragItem()->StartDrag(image ? image->sprite : nullptr);
            ui->dragItem()->GetSize(items->typeIndex);
        }
    }
    if (popupConfirmItemVip && UIController::instance && popupConfirmItemVip->activeSelf()) {
        UIController::instance->ClosePanel(popupConfirmItemVip);
    }
    Remember(key, position);
}

// Puts the item on and takes it straight off again, so a non-member is not left wearing it when
// previews are off. The position stays remembered after the removal.
void ItemMakeUpScrollView::SelectItemVip(int position, int key, bool /*isBuy*/) {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    items->SelectOnClick(position, nullptr, true);
    Remember(key, position);
    items->RemoveItem(false, key, true, false, false);
}

// ---- the buy popup ---------------------------------------------------------------------------

void ItemMakeUpScrollView::ShowComfirmBuyPopup(int position) {
    ItemController* items = ItemController::instance;
    UIController* ui = UIController::instance;
    const Item* item = items ? items->CurrentItem(position) : nullptr;
    if (item == nullptr || popupAds == nullptr || ui == nullptr) return;
    // Both positions are stored before the popup is shown; Buy later finds its item through
    // popupPosition_.
    items->currentID = position;
    popupPosition_ = position;
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // Unit "1" is paid in soft currency and may offer hiring; any other unit uses the hard
    // currency group, which has no hire button.
    const bool cash = item->price_unit == "1";
    if (objItemSoft) objItemSoft->SetActive(cash);
    if (objItemHard) objItemHard->SetActive(!cash);
    if (cash) {
        SetText(hireText,
                "Use For " + fmt::format("{}", remote ? remote->hireTime : 12.0f) + " Hours");
        // With renting on, either the hire button or its disabled twin shows, depending on whether
        // a rewarded video is ready. With renting off, both are hidden.
        const bool rent = remote && remote->enable_rent_item_by_reward != 0;
        const bool ready =
            rent && AdController::instance && AdController::instance->RewardedVideoAvailable();
        if (buttonHire) {
            buttonHire->SetActive(ready);
            eng::ButtonOf(buttonHire)->interactable = true;
        }
        if (buttonHireDisable) buttonHireDisable->SetActive(rent && !ready);
        if (hireText) hireText->SetActive(rent);
        if (ready && LogTrackingEvent::instance) {
            LogTrackingEvent::instance->LogAdRewardPrompt(RewardedPlacementName::HireItem);
        }
        // Beside the hire button when hiring is on, alone in the middle otherwise; its height is
        // the layout's.
        if (buttonBuy) {
            buttonBuy->SetAnchoredPosition({rent ? 110.0f : 0.0f, buttonBuy->anchoredPosition().y});
        }
        SetText(priceBuyText, std::to_string(item->price));
        if (buttonBuy) eng::ButtonOf(buttonBuy)->interactable = true;
    } else {
        SetText(priceBuyTextHard, std::to_string(item->price));
        if (buttonBuyHard) eng::ButtonOf(buttonBuyHard)->interactable = true;
    }
    ui->ShowPanel(popupAds);
}

void ItemMakeUpScrollView::Buy(bool cash) {
    ItemController* items = ItemController::instance;
    GameManager* game = GameManager::instance;
    GameController* games = GameController::instance;
    UIController* ui = UIController::instance;
    const Item* item = items ? items->CurrentItem(popupPosition_) : nullptr;
    if (item == nullptr || game == nullptr || games == nullptr || ui == nullptr) return;
    // A copy, because the pointer leads into the controller's own list while the id is still
    // needed after BuyItem.
    const Item bought = *item;
    const int balance = cash ? game->softCurrencyChanged() : game->hardCurrencyChanged();
    // A balance equal to the price is enough: 300 buys an item for 300, while 299 opens the
    // matching currency panel. The buy popup then stays open and the item stays on.
    if (balance < bought.price) {
        game->currentItemID = std::to_string(bought.id);
        if (cash) {
            ui->ShowFreeCash(0);
        } else {
            ui->ShowShopPanel(UIController::kBuyItemGem);
        }
        return;
    }
    games->BuyItem(popupPosition_, bought, "makeup", bought.price_unit);
    // Closed directly and not through ClosePopupAds(true), which would take off the item just
    // bought.
    ui->ClosePanel(popupAds);
    const bool event = LoadDataController::instance && LoadDataController::instance->isEventMode;
    if (!cash)
        ui->ReportPurchase(event ? ev::event_buy_item_gem : ev::normal_buy_item_gem, bought.id);
    ui->PushPurchaseAttribution(cash, bought.id);
}

void ItemMakeUpScrollView::ClosePopupAds(bool isRemote) {
    UIController* ui = UIController::instance;
    if (buttonHire) eng::ButtonOf(buttonHire)->interactable = true;
    if (ui && popupAds && popupAds->activeSelf()) ui->ClosePanel(popupAds);
    if (isRemote) TakeOffCategory();
}

void ItemMakeUpScrollView::ShowConfirmVipItem(int position) {
    UIController* ui = UIController::instance;
    if (ui == nullptr || popupConfirmItemVip == nullptr) return;
    popupPosition_ = position;
    ui->cur_type = TYPE_UPGRADE::itemMakeUp;
    ui->ShowPanel(popupConfirmItemVip);
}

void ItemMakeUpScrollView::ClosePopupConfirmVipItem(bool isRemote) {
    UIController* ui = UIController::instance;
    if (ui && popupConfirmItemVip && popupConfirmItemVip->activeSelf()) {
        ui->ClosePanel(popupConfirmItemVip);
    }
    if (isRemote) TakeOffCategory();
}

// Removal comes before the redraw, so the remembered cells are drawn against the emptied category.
void ItemMakeUpScrollView::TakeOffCategory() {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    items->RemoveItem(true, 0, false, false, false);
    RedrawRemembered(items->typeID, true);
}

// Passing false leaves a previewed item on the model after the upgrade.
void ItemMakeUpScrollView::UpgradeVipMembeSucess() {
    ClosePopupConfirmVipItem(false);
}

bool ItemMakeUpScrollView::PopupAdsShown() const {
    return popupAds != nullptr && popupAds->activeSelf();
}

}  // namespace glim
