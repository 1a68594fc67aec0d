/*
 * Fills a recycling list with the current category's items and keeps its cells in step with item
 * data that changes elsewhere. A refill copies the items into entries_, and the list then calls
 * Fill for the cells it shows; Fill looks up the live item, starts its thumbnail load and leaves
 * look and button to the subclass's DrawCell. entries_ and recentSelectedID both work in list
 * positions, so a refill renews them together. What is worn is read from ItemController and not
 * kept here, so a caller changes the worn item first and then asks for a redraw through Remember
 * or UpdateHolder.
 */
#include "match/item_scroll_base.h"

#include <algorithm>
#include <memory>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "match/game_controller.h"
#include "match/hire_time_left.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/type_index.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/progression_keys.h"
#include "state/hooks.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

namespace {
constexpr float kThumbnailFade = 0.6f;
// The worn item is placed this far into the viewport after a refill.
constexpr float kJumpFraction = 0.4f;
}  // namespace

// ---- cell ------------------------------------------------------------------------------------

void ItemCell::Awake() {
    eng::Node* root = node();
    auto find = [root](const char* name) { return eng::FindNamed(root, name); };
    background = find("background");
    thumbnail = find("thumbnail");
    loading = find("loading");
    lock = find("lock");
    priceGroup = find("priceGroup");
    price = find("price");
    cashIcon = find("cashIcon");
    gemIcon = find("gemIcon");
    purchase = find("purchase");
    purchasePrice = find("purchasePrice");
    purchaseCash = find("purchaseCash");
    purchaseGem = find("purchaseGem");
    discount = find("discount");
    hire = find("hire");
    vipIcon = find("vipIcon");
    vipBackground = find("vipBackground");
    tick = find("tick");
    // hireTime is kept as a component, not a node, and is added here when the layout's node lacks
    // one.
    if (eng::Node* time = find("hireTime")) {
        hireTime = time->GetComponent<HireTimeLeft>();
        if (hireTime == nullptr) hireTime = time->AddComponent<HireTimeLeft>();
    }
    // A missing node is only logged. Its pointer stays null, which is why the code that uses these
    // widgets checks each one first.
    for (const char* name : kNodes) {
        if (find(name) == nullptr) plat::Log().warn("item cell: no node '{}'", name);
    }
}

void ItemCell::Bind(std::function<void()> action) {
    click = eng::OnClick(node(), std::move(action));
}

// ---- list ------------------------------------------------------------------------------------

ItemScrollBase::ItemScrollBase(const Services& services, eng::ScrollList* list)
    : services_(services), list_(list) {
    if (list_ == nullptr) return;
    // Every cell made from the layout's template gets its widget binding.
    auto make = list_->cellFactory;
    // The layout's own factory is captured by copy because this assignment replaces it; calling it
    // through list_ would come straight back here. The closure holds no pointer to this object, so
    // it may outlive it, unlike fillCell, which OnDestroy has to clear.
    list_->cellFactory = [make]() -> std::unique_ptr<eng::Node> {
        std::unique_ptr<eng::Node> cell = make ? make() : std::make_unique<eng::Node>("cell");
        cell->AddComponent<ItemCell>();
        return cell;
    };
    list_->fillCell = [this](eng::Node* cell, int position) { Fill(cell, position); };
}

ItemScrollBase::~ItemScrollBase() = default;

void ItemScrollBase::OnDestroy() {
    // The list may draw once more while its node goes: nothing of this screen is left to call.
    if (list_ != nullptr) list_->fillCell = nullptr;
    // A delayed refill also tests list_ for null, so clearing it stops one that is still waiting.
    list_ = nullptr;
}

void ItemScrollBase::RetrieveDataAndUpdate() {
    // Each call takes a new number, and a refill runs only if its number is still the latest. With
    // two calls inside one delay, the first holds 1 while refills_ is already 2, so it returns and
    // only the second fills the list.
    const uint64_t refill = ++refills_;
    auto rebuild = [this, refill] {
        // A newer refill took over.
        if (refill != refills_ || list_ == nullptr) return;
        ItemController* items = ItemController::instance;
        // The category is read when the refill runs, not when it was asked for. Without a
        // controller, or with no items for the category, the list starts out empty.
        entries_.clear();
        if (items != nullptr) {
            if (const std::vector<Item>* list = items->ItemsOf(items->typeID)) entries_ = *list;
        }
        // The placeholder has to be the last entry, as IsPlaceholder knows it by position alone.
        // It is never there during the tutorial, when a category of 12 items may instead be cut to
        // its first 5.
        if (TutorialDone()) {
            entries_.push_back(Item{});
        } else if (items && !ListsAllInTutorial(items->typeIndex) && entries_.size() > 5) {
            entries_.resize(5);
        }
        // The remembered positions belong to the old entries, so they go before the list draws
        // again; drawing the worn items can then enter the new ones.
        recentSelectedID.clear();
        list_->SetCount(static_cast<int>(entries_.size()));
        list_->Refresh();
        int target = 0;
        if (items != nullptr) {
            // An id of 0 means nothing is worn and skips the search, leaving the list at its
            // start. Otherwise the target is one past the worn item: found at index 3, it gives 4.
            const int worn = Worn(items->typeID);
            for (size_t i = 0; worn != 0 && i < entries_.size(); ++i) {
                if (entries_[i].id == worn) target = static_cast<int>(i) + 1;
            }
        }
        // A jump past the end lands on the last cell.
        target = std::clamp(target, 0, std::max(0, static_cast<int>(entries_.size()) - 1));
        list_->JumpTo(target, target == 0 ? 0.0f : kJumpFraction);
    };
    const double delay = RefillDelay();
    if (delay > 0.0 && node() != nullptr) {
        node()->After(delay, rebuild);
    } else {
        rebuild();
    }
}

bool ItemScrollBase::IsPlaceholder(int position) const {
    // With the tutorial done and 8 entries, position 7 is the placeholder. The test relies on the
    // entry that the refill appended last.
    return TutorialDone() && position == static_cast<int>(entries_.size()) - 1;
}

int ItemScrollBase::KeyOf(int position) const {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return 0;
    // Accessories of several child types share one list, and each child type has its own worn
    // item, so the key comes from the entry. In other categories, and for the placeholder or a
    // position out of range, the key is the category's typeID.
    if (items->typeIndex == TypeIndex::Accessory && position >= 0 &&
        position < static_cast<int>(entries_.size()) && !IsPlaceholder(position)) {
        return items->GetAccessoryChildType(entries_[static_cast<size_t>(position)].id);
    }
    return items->typeID;
}

eng::Node* ItemScrollBase::CellAt(int position) const {
    return list_ ? list_->CellAt(position) : nullptr;
}

bool ItemScrollBase::HasRemembered(int key) const {
    return recentSelectedID.count(key) > 0;
}

eng::Node* ItemScrollBase::RememberedCell(int key) const {
    auto it = recentSelectedID.find(key);
    return it == recentSelectedID.end() ? nullptr : CellAt(it->second);
}

void ItemScrollBase::RedrawRemembered(int key, bool forget) {
    auto it = recentSelectedID.find(key);
    if (it == recentSelectedID.end()) return;
    // The position is copied out first because erase invalidates the iterator. Forgetting comes
    // before the redraw, so a draw that finds the item still worn can enter it again.
    const int position = it->second;
    if (forget) recentSelectedID.erase(it);
    UpdateHolder(position);
}

void ItemScrollBase::SetCellLoading(eng::Node* cell, bool loading) {
    if (ItemCell* c = cell ? cell->GetComponent<ItemCell>() : nullptr; c && c->loading) {
        c->loading->SetActive(loading);
    }
}

void ItemScrollBase::UpdateHolder(int position, bool isReload) {
    eng::Node* cell = CellAt(position);
    if (cell == nullptr) return;
    // 0 stands for no thumbnail, so Fill sees a difference and loads the picture again even though
    // the item is the same.
    if (isReload) {
        if (ItemCell* c = cell->GetComponent<ItemCell>()) c->thumbnailOf = 0;
    }
    Fill(cell, position);
}

void ItemScrollBase::Fill(eng::Node* node, int position) {
    ItemCell* cell = node->GetComponent<ItemCell>();
    if (cell == nullptr || position < 0 || position >= static_cast<int>(entries_.size())) return;
    // Set before the thumbnail and the look, since LoadThumbnail and ApplyLook both read the
    // position from the cell.
    cell->position = position;
    // The item as it is now (its price changes with purchases and hires).
    Item item = entries_[static_cast<size_t>(position)];
    if (ItemController* items = ItemController::instance; items && !IsPlaceholder(position)) {
        if (const std::vector<Item>* live = items->ItemsOf(items->typeID)) {
            for (const Item& now : *live) {
                if (now.id == item.id) item = now;
            }
        }
    }
    // The placeholder uses -1 to stay apart from 0, the mark of a cell with no thumbnail yet. A
    // redraw of the same item matches and keeps its picture, so a price or tick change does not
    // restart the fade.
    const int shows = IsPlaceholder(position) ? -1 : item.id;
    if (cell->thumbnailOf != shows) {
        cell->thumbnailOf = shows;
        LoadThumbnail(*cell, item);
    }
    DrawCell(*cell, position, item);
    // This must follow DrawCell, which binds the cell's usual button: the later Bind wins, so a
    // tap opens the popup instead. The placeholder keeps the button DrawCell gave it.
    if (cell->thumbnailMissing && !IsPlaceholder(position)) {
        eng::NodeRef popup = popupNoConnection ? popupNoConnection->Ref() : eng::NodeRef();
        cell->Bind([popup] {
            if (popup) popup->SetActive(true);
        });
    }
}

void ItemScrollBase::LoadThumbnail(ItemCell& cell, const Item& item) {
    cell.thumbnailMissing = false;
    eng::Node* thumb = cell.thumbnail;
    if (thumb == nullptr) return;
    auto* image = thumb->GetComponent<eng::Image>();
    // A fade still running for the previous item would otherwise raise the alpha again while the
    // new picture loads.
    thumb->KillTweens();
    thumb->SetAlpha(0.0f);
    // The picture made for the last item this cell showed goes with it.
    if (image) image->sprite = nullptr;
    if (cell.position >= 0 && IsPlaceholder(cell.position)) {
        thumb->SetActive(false);
        if (cell.loading) cell.loading->SetActive(false);
        return;
    }
    thumb->SetActive(true);
    if (cell.loading) cell.loading->SetActive(true);
    LoadDataController* loader = LoadDataController::instance;
    if (loader == nullptr) return;
    eng::NodeRef cellRef = cell.node()->Ref();
    const int id = item.id;
    // The answer may come after the cell is gone or shows something else, so the callback holds a
    // NodeRef and the item id. If the cell asked for item 12 and now shows 30, the picture for 12
    // is dropped and the loading mark is left to the newer request.
    loader->LoadSprite(
        item.thumb_bottom, item.in_local,
        [cellRef, id](Picture picture) {
            eng::Node* node = cellRef.get();
            ItemCell* c = node ? node->GetComponent<ItemCell>() : nullptr;
            // Recycled for another item meanwhile.
            if (c == nullptr || c->thumbnailOf != id || c->thumbnail == nullptr) return;
            if (c->loading) c->loading->SetActive(false);
            // thumbnailOf keeps the id after a failure, so plain redraws do not try again. A new
            // load needs UpdateHolder with isReload, or the cell showing another item in between.
            if (!picture) {
                c->thumbnail->SetActive(false);
                c->thumbnailMissing = true;
                return;
            }
            if (auto* img = c->thumbnail->GetComponent<eng::Image>()) {
                img->sprite = std::move(picture);
                img->preserveAspect = true;
            }
            c->thumbnail->RunTween(eng::tween::FadeTo(1.0f, kThumbnailFade));
        },
        100.0f);
}

void ItemScrollBase::ShowPrice(ItemCell& cell, const Item& item) const {
    // The unit is compared as text: "1" shows the cash icons, and every other value shows the gem
    // icons.
    const bool cash = item.price_unit == "1";
    for (eng::Node* text : {cell.price, cell.purchasePrice}) {
        if (auto* t = text ? text->GetComponent<eng::Text>() : nullptr) {
            t->SetText(std::to_string(item.price));
        }
    }
    for (eng::Node* icon : {cell.cashIcon, cell.purchaseCash}) {
        if (icon) icon->SetActive(cash);
    }
    for (eng::Node* icon : {cell.gemIcon, cell.purchaseGem}) {
        if (icon) icon->SetActive(!cash);
    }
}

bool ItemScrollBase::SaleRunning() const {
    // The hook is optional; while it is unset, no sale is running and discount marks stay hidden.
    return Hooks::Get().refreshSaleoffDiscount && Hooks::Get().refreshSaleoffDiscount();
}

void ItemScrollBase::ApplyLook(ItemCell& cell, const CellLook& look) const {
    auto show = [](eng::Node* n, bool on) {
        if (n) n->SetActive(on);
    };
    show(cell.lock, look.lock);
    show(cell.priceGroup, look.priceGroup);
    show(cell.price, look.price);
    show(cell.discount, look.discount && SaleRunning());
    show(cell.purchase, look.purchase);
    show(cell.hire, look.hire);
    show(cell.vipIcon, look.vipIcon);
    show(cell.vipBackground, look.vipBackground);
    show(cell.tick, look.tick);
    if (cell.hireTime) {
        GameController* games = GameController::instance;
        // A cell that is not hired is given no expiry, so a recycled cell does not go on with the
        // countdown of the item it showed before.
        cell.hireTime->InitCounting(look.hire && games ? games->GetDateTimeItem(cell.position)
                                                       : std::nullopt);
    }
}

void ItemScrollBase::Remember(int key, int position) {
    auto it = recentSelectedID.find(key);
    const int before = it == recentSelectedID.end() ? -1 : it->second;
    // The map is written before the redraws. Moving a key from position 2 to 5 stores 5, then
    // redraws 2 and 5; picking the same position again redraws it once.
    recentSelectedID[key] = position;
    if (before >= 0 && before != position) UpdateHolder(before);
    UpdateHolder(position);
}

int ItemScrollBase::Worn(int key) const {
    const ItemController* items = ItemController::instance;
    if (items == nullptr) return 0;
    auto it = items->idItemSelected.find(key);
    return it == items->idItemSelected.end() ? 0 : it->second;
}

bool ItemScrollBase::TutorialDone() const {
    return services_.preferences->GetBool(progression_keys::kIsTutDone, false);
}

bool ItemScrollBase::IsMember() const {
    return services_.preferences->GetInt(pref::kFullVersion, 0) == 1;
}

bool ItemScrollBase::SubSolution() const {
    return RemoteConfigController::instance && RemoteConfigController::instance->isSubSolution;
}

bool ItemScrollBase::Bought(int itemId) const {
    return GameController::instance && GameController::instance->CheckSaveItem(itemId);
}

void ItemScrollBase::TutorialStep() const {
    const ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    const char* step = nullptr;
    switch (items->typeIndex) {
        case TypeIndex::DressSet:
            step = "doneDressSet";
            break;
        case TypeIndex::Shoes:
            step = "doneShoes";
            break;
        case TypeIndex::Hair:
            step = "doneHair";
            break;
        case TypeIndex::Lips:
            step = "doneLips";
            break;
        case TypeIndex::Lens:
            step = "doneLens";
            break;
        // Other categories have no tutorial step, so the hook is not called for them.
        default:
            return;
    }
    CallHook(MatchHooks::Get().tutorialStepDone, "TutorialGameplay", std::string(step));
}

void ItemScrollBase::ShowLockTooltip(ItemCell& cell) const {
    if (lockItemToolTips == nullptr || cell.lock == nullptr) return;
    lockItemToolTips->SetActive(true);
    // Half a world unit (50 canvas pixels) below and left of the lock.
    const eng::Vec2 at = cell.lock->CanvasPosition();
    lockItemToolTips->SetCanvasPosition({at.x - 50.0f, at.y - 50.0f});
    lockItemToolTips->SetAsLastSibling();
}

void ItemScrollBase::PlaySound(const char* clip) const {
    MatchSfx(clip);
}

}  // namespace glim
