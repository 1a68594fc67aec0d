/*
 * Holds the items a match offers and dresses the player's model with them. The constructor copies
 * the loaded lists, filters and orders them; the worn item of a category is an id in
 * idItemSelected, with 0 for nothing. ChangeType sets typeIndex and typeID, which tapping and
 * taking off then read, so it has to come first. A tap records the id, asks the loader for the
 * pictures and draws them in the callback if that id is still the selected one. Drawing and
 * removing also keep the score, the masks and the sorting orders in step.
 */
#include "match/item_controller.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

#include "competition/score_controller.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "match/change_order_layer_item.h"
#include "match/game_controller.h"
#include "match/match_hooks.h"
#include "match/match_keys.h"
#include "match/model_controller.h"
#include "match/model_rig.h"
#include "match/sub_type_controller.h"
#include "match/type_index.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/progression_keys.h"
#include "state/game_manager.h"
#include "state/hooks.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

// Set by the first controller constructed and cleared by that same one; a second controller alive
// at the same time does not replace it.
ItemController* ItemController::instance = nullptr;

namespace {

constexpr const char* kPlayerLayer = "DressUp";
constexpr const char* kCompetitorLayer = "Bot Competitor";

// The thumb_top text doubles as a marker here: an item carrying kMaskMarker has no front picture
// to show and takes part in the tucking between garment and shoes.
bool IsMaskItem(const Item& item) {
    return item.thumb_top == ItemController::kMaskMarker;
}

// "12, 13," -> 12, 13: each piece trimmed and read on its own; a piece that is not a number is
// skipped.
std::set<int> ParseRemovedItems(std::string_view text) {
    // A set, so an id listed twice counts once.
    std::set<int> ids;
    while (!text.empty()) {
        // Without a further comma, find gives npos: substr then takes the whole rest as the last
        // piece, and the empty view assigned below ends the loop.
        const size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
            piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
            piece.remove_suffix(1);
        // The trailing comma of "12, 13," leaves no piece at all, while "12,,13" or "12, ,13"
        // gives an empty one here, which is passed over without a warning.
        if (piece.empty()) continue;
        int id = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // Both tests are needed: from_chars reads "12a" as 12 without an error but stops at the
        // "a", so end is not the end of the piece. A number too large for int fails through ec.
        if (ec == std::errc() && end == piece.data() + piece.size()) {
            ids.insert(id);
        } else {
            plat::Log().warn("removedItem: '{}' is not an item id; skipped", piece);
        }
    }
    return ids;
}

}  // namespace

ItemController::ItemController(const Services& services, ModelRig* player, ModelRig* competitor)
    : services_(services), player_(player), competitor_(competitor) {
    // The first controller wins. The hook below and the destructor both check for this, so an
    // extra controller leaves the shared state alone.
    if (instance == nullptr) instance = this;
    // Without a player rig these members keep their initial values, and the drawing methods check
    // player_ or the renderer before they touch it.
    if (player_ != nullptr) {
        typeSprite.assign(player_->slots.begin(), player_->slots.end());
        modelSprite = player_->body;
        hatMask = player_->hatMask;
        shoesMask = player_->shoesMask;
    }
    // The catalogue is built once, here, from whatever LoadDataController and
    // RemoteConfigController hold at this moment. Data that arrives later does not reach itemData
    // through this class, so the load has to be finished before construction.
    BuildCatalogue();
    if (instance == this) {
        // The submit interstitial names what the player wears.
        Hooks::Get().selectedItemOfType = [](int typeId) {
            // The hook captures nothing and looks the controller up at the time of the call. It
            // answers 0 both for an unknown category and for one with nothing worn.
            const ItemController* items = ItemController::instance;
            if (items == nullptr) return 0;
            auto it = items->idItemSelected.find(typeId);
            return it == items->idItemSelected.end() ? 0 : it->second;
        };
    }
}

ItemController::~ItemController() {
    // A controller that never became the instance must not clear the hook, which still serves the
    // other one.
    if (instance != this) return;
    instance = nullptr;
    Hooks::Get().selectedItemOfType = nullptr;
}

void ItemController::Awake() {}

// ---- categories ------------------------------------------------------------------------------

const Types* ItemController::TypeAt(int position) const {
    // A position is an index into the loaded type list, a type id is the value stored in the
    // entry; the two are not interchangeable. A position outside the list gives null and one log
    // entry.
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr || position < 0 ||
        position >= static_cast<int>(data->taskData.types.size())) {
        LogOnce("The type list has no category at position " + std::to_string(position));
        return nullptr;
    }
    return &data->taskData.types[static_cast<size_t>(position)];
}

int ItemController::TypeIdAt(int position) const {
    // 0 stands for "no such category", so a caller that uses the result as a key simply looks up
    // category 0.
    const Types* types = TypeAt(position);
    return types ? types->id : 0;
}

int ItemController::PositionOf(int typeId) {
    // The inverse of TypeIdAt: walks the type list until the id matches. It gives -1 when the data
    // is not loaded or the id is not listed, and unlike TypeAt it logs nothing.
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return -1;
    const auto& types = data->taskData.types;
    for (size_t k = 0; k < types.size(); ++k) {
        if (types[k].id == typeId) return static_cast<int>(k);
    }
    return -1;
}

bool ItemController::IsMakeupPosition(int position) {
    // Does its own range check instead of calling TypeAt, so asking about a position outside the
    // list is a quiet "no" and not a log entry.
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr || position < 0 ||
        position >= static_cast<int>(data->taskData.types.size()))
        return false;
    return data->taskData.types[static_cast<size_t>(position)].category == "make_up";
}

std::vector<Item>* ItemController::ItemsOf(int typeId) {
    // Uses find and not operator[], so asking for an unknown category does not add an empty list
    // to the catalogue. The pointer leads into itemData itself: changes made through it are
    // changes to the catalogue.
    auto it = itemData.find(typeId);
    return it == itemData.end() ? nullptr : &it->second;
}

const std::vector<Item>* ItemController::ItemsOf(int typeId) const {
    auto it = itemData.find(typeId);
    return it == itemData.end() ? nullptr : &it->second;
}

Item* ItemController::CurrentItem(int index) {
    // The index counts within the filtered and reordered list of the current category, so it means
    // something only together with the typeID that ChangeType set. An index out of range gives
    // null.
    std::vector<Item>* items = ItemsOf(typeID);
    if (items == nullptr || index < 0 || index >= static_cast<int>(items->size())) return nullptr;
    return &(*items)[static_cast<size_t>(index)];
}

const Item* ItemController::SelectedItem(int typeId) const {
    auto sel = idItemSelected.find(typeId);
    // Null has two meanings: nothing is worn, or the worn id is not in this category's list, for
    // example because the filters in BuildCatalogue dropped it.
    if (sel == idItemSelected.end() || sel->second == 0) return nullptr;
    if (const std::vector<Item>* items = ItemsOf(typeId)) {
        for (const Item& item : *items) {
            if (item.id == sel->second) return &item;
        }
    }
    return nullptr;
}

int ItemController::UnlockLevel(const Types& types) const {
    const RemoteConfigController* remote = RemoteConfigController::instance;
    if (remote != nullptr) {
        // The level comes from the remote group named by lv_unlock_id. If there is no remote
        // config or no such group, the result is 0, so missing configuration opens a category and
        // does not lock it.
        auto it = remote->groupTypeLevelData.find(types.lv_unlock_id);
        if (it != remote->groupTypeLevelData.end()) return it->second.level;
    }
    LogOnce("Category unlock group " + std::to_string(types.lv_unlock_id) +
            " is missing; the category is open from level 0");
    return 0;
}

bool ItemController::Offered(int position) const {
    const Types* types = TypeAt(position);
    const LoadDataController* data = LoadDataController::instance;
    if (types == nullptr || data == nullptr) return false;
    // A category is offered when the task lists it, the player has enough wins, any VIP condition
    // is met and at least one item is left after filtering. An unlock level of 3 is met at 3 wins,
    // not at 2.
    const auto& filter = data->task.filter_types;
    if (std::find(filter.begin(), filter.end(), types->id) == filter.end()) return false;
    if (WinCount() < UnlockLevel(*types)) return false;
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // The vip mark of a category counts only while isSubSolution is on. Then the category needs
    // kFullVersion to be 1; with it off, the category is treated like any other.
    const bool vipOnly = types->vip == 1 && remote != nullptr && remote->isSubSolution;
    if (vipOnly && services_.preferences->GetInt(pref::kFullVersion, 0) != 1) return false;
    const std::vector<Item>* items = ItemsOf(types->id);
    // A category emptied by the catalogue filters is not offered, which keeps the required-item
    // and makeup checks from asking for something that cannot be picked.
    return items != nullptr && !items->empty();
}

// ---- catalogue -------------------------------------------------------------------------------

void ItemController::BuildCatalogue() {
    // The steps depend on their order: copy the lists, set the selections to 0, filter, and only
    // then sort or shuffle, so that the forced free items at the front are ones the player can
    // really see.
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return;
    for (const ItemType& itemType : data->itemData.types) {
        itemData[itemType.type] = itemType.items;
        // Remembers the order of the loaded data, which the shuffle, the accessory lookup and the
        // reward choice walk through.
        itemTypeOrder_.push_back(itemType.type);
    }
    // Gives each listed category an entry of 0, so a later lookup finds "nothing worn" and not a
    // missing key.
    for (const Types& types : data->taskData.types) idItemSelected[types.id] = 0;

    const RemoteConfigController* remote = RemoteConfigController::instance;
    const std::set<int> removed = remote ? ParseRemovedItems(remote->removedItem) : std::set<int>{};
    const int level = WinCount();
    for (auto& [type, items] : itemData) {
        // An item goes if its id is on the remote removal list, if it is not made for kModelId, or
        // if it needs more wins than the player has. With 4 wins an item of level_unlock 4 stays
        // and one of 5 is dropped.
        std::erase_if(items, [&](const Item& item) {
            const bool fitsModel = std::find(item.models.begin(), item.models.end(),
                                             ModelController::kModelId) != item.models.end();
            return removed.count(item.id) > 0 || !fitsModel || item.level_unlock > level;
        });
    }

    // The guided match needs a predictable list, so it gets a fixed sort and leaves before any
    // random order is applied.
    if (!TutorialDone()) {
        SortForTutorial();
        return;
    }
    // TutorialDone can be true only with preferences present, so they need no null check from here
    // on.
    const int played = services_.preferences->GetInt(match_keys::kNumberMatchPlayed, 0);
    // With sortItemData.level at 3, the forced order applies while 0, 1 or 2 matches have been
    // played and stops at 3.
    const bool forced = remote != nullptr && played < remote->sortItemData.level;
    for (int type : itemTypeOrder_) {
        const int position = PositionOf(type);
        // Skin and Accessory keep the order of the loaded data. A category that is not in the type
        // list has position -1 and is shuffled like the rest.
        if (position == TypeIndex::Skin || position == TypeIndex::Accessory) continue;
        Shuffle(itemData[type], forced);
    }
}

void ItemController::SortForTutorial() {
    // Puts the dearest items first in these five categories. The sort is stable, so items of equal
    // price keep their loaded order and the list looks the same on each run.
    for (int position : {TypeIndex::DressSet, TypeIndex::Shoes, TypeIndex::Hair, TypeIndex::Lips,
                         TypeIndex::Eyes}) {
        if (std::vector<Item>* items = ItemsOf(TypeIdAt(position))) {
            std::stable_sort(items->begin(), items->end(),
                             [](const Item& a, const Item& b) { return a.price > b.price; });
        }
    }
}

void ItemController::Shuffle(std::vector<Item>& items, bool forced) {
    // An injected generator takes precedence over the shared default, which lets a caller control
    // the order.
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    // Takes the list by value and uses it up: each round moves one random element to the output
    // and erases its gap, so every item comes out exactly once. The drawn number is used directly
    // as an index, so Range must exclude its upper bound.
    auto plain = [&random](std::vector<Item> rest) {
        std::vector<Item> out;
        out.reserve(rest.size());
        while (!rest.empty()) {
            const int k = random.Range(0, static_cast<int>(rest.size()));
            out.push_back(std::move(rest[static_cast<size_t>(k)]));
            rest.erase(rest.begin() + k);
        }
        return out;
    };
    items = plain(std::move(items));
    if (!forced) return;
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // Without a remote config nothing is wanted at the front, and the code below amounts to a
    // second plain shuffle.
    const int wanted = remote ? remote->sortItemData.itemCount : 0;
    std::vector<Item> out;
    std::vector<Item> rest;
    // Moves the first `wanted` items of price 0 to the front and collects the others. With
    // itemCount 2 and the shuffled order D(50), B(0), A(0), C(0), the front becomes B, A, while D
    // and C are left for the next shuffle. With fewer free items than wanted, the front is just
    // shorter.
    for (Item& item : items) {
        if (item.price == 0 && static_cast<int>(out.size()) < wanted) {
            out.push_back(std::move(item));
        } else {
            rest.push_back(std::move(item));
        }
    }
    // The remainder is mixed again before it is added, so the free items that did not fit at the
    // front are spread among the paid ones.
    for (Item& item : plain(std::move(rest))) out.push_back(std::move(item));
    items = std::move(out);
}

// ---- ownership -------------------------------------------------------------------------------

bool ItemController::IsUnowned(const Item& item) const {
    // Everything is free in the first, guided match, VIP items too.
    if (!TutorialDone()) return false;
    // VIP rules matter only while isSubSolution is on; otherwise the price alone decides.
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // The price carries the ownership: above 0 is still for sale, 0 is free or bought, and the -1
    // that SetPrice gives a hired item also counts as owned.
    if (remote == nullptr || !remote->isSubSolution) return item.price > 0;
    if (item.vip != 1) return item.price > 0;
    // For a VIP item the price is ignored: even at price 0 it is unowned until the player is a
    // member or has it among the saved items. TutorialDone has already shown that preferences
    // exist.
    const bool member = services_.preferences->GetInt(pref::kFullVersion, 0) == 1;
    const bool bought =
        GameController::instance && GameController::instance->CheckSaveItem(item.id);
    return !member && !bought;
}

void ItemController::SetPrice(bool isBuy) {
    const GameController* game = GameController::instance;
    if (game == nullptr) return;
    // Writes the saved purchases or the saved hires into the catalogue prices, where IsUnowned
    // reads them: 0 for a purchase, -1 for a hire.
    if (isBuy) {
        for (int id : game->saveID) SetPriceOf(id, 0);
        return;
    }
    // A hire of an item bought for good changes nothing: it stays owned.
    for (int id : game->saveHireID) {
        if (!game->CheckSaveItem(id)) SetPriceOf(id, -1);
    }
}

void ItemController::SetPriceItem(int index, int price) {
    // Turns the row of the current category into an item id first, so the new price reaches the
    // item's copies in other lists as well. A row out of range changes nothing.
    if (Item* item = CurrentItem(index)) SetPriceOf(item->id, price);
}

void ItemController::SetPriceOf(int itemId, int price) {
    // The accessory list holds copies of its children's items: all copies are one item.
    for (auto& [type, items] : itemData) {
        for (Item& item : items) {
            if (item.id == itemId) item.price = price;
        }
    }
}

int ItemController::GetAccessoryChildType(int itemID) const {
    // The accessory list mixes items of several child categories, but each child has its own
    // selection and layer. This finds the child by looking for the id in the lists whose parent is
    // Accessory.
    const LoadDataController* data = LoadDataController::instance;
    if (data != nullptr) {
        for (int type : itemTypeOrder_) {
            auto it = data->typeData.find(type);
            if (it == data->typeData.end() || it->second.parent_id != TypeId::Accessory) continue;
            if (const std::vector<Item>* items = ItemsOf(type)) {
                for (const Item& item : *items) {
                    if (item.id == itemID) return type;
                }
            }
        }
    }
    LogOnce("Item " + std::to_string(itemID) + " is in no accessory child category");
    // Callers have to test for -1 before using the result as a key, as SelectOnClick does.
    return -1;
}

void ItemController::GetItemForReward() {
    // The pointers lead into the lists of itemData and are used up within this call, during which
    // no list changes. The chosen item is copied into bestRewardItem, so it does not depend on
    // them afterwards.
    std::vector<const Item*> candidates;
    for (int type : itemTypeOrder_) {
        for (const Item& item : itemData[type]) {
            if (item.price != 0) candidates.push_back(&item);
        }
    }
    // Cleared before the early return, so an earlier reward does not linger when there is no
    // candidate left.
    bestRewardItem.reset();
    if (candidates.empty()) return;
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    bestRewardItem =
        *candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

// ---- checks ----------------------------------------------------------------------------------

bool ItemController::CheckRequireItem() const {
    // Looks at the recorded selection and not at the picture on the model, so an item whose
    // picture is still loading counts as worn.
    auto worn = [this](int position) {
        auto it = idItemSelected.find(TypeIdAt(position));
        return it != idItemSelected.end() && it->second != 0;
    };
    const bool dressOffered = Offered(TypeIndex::DressSet);
    const bool topOffered = Offered(TypeIndex::Top);
    const bool bottomOffered = Offered(TypeIndex::Bottom);
    // A match that offers none of them cannot ask for them.
    if (!dressOffered && !topOffered && !bottomOffered) return true;
    // A dress set meets the requirement by itself. Otherwise each offered half must be worn: with
    // top and bottom offered both are needed, with only the top offered the top is enough.
    if (dressOffered && worn(TypeIndex::DressSet)) return true;
    // Only the dress set was offered and it is not worn; without this line the last expression
    // would be true, since neither half is offered.
    if (!topOffered && !bottomOffered) return false;
    return (!topOffered || worn(TypeIndex::Top)) && (!bottomOffered || worn(TypeIndex::Bottom));
}

bool ItemController::CheckHaveMakeup() const {
    // One worn item among the four categories is enough. If none of them is offered, the check
    // passes, because the player could not have met it.
    bool anyOffered = false;
    for (int position : {TypeIndex::Lips, TypeIndex::Lens, TypeIndex::Eyes, TypeIndex::Eyebrows}) {
        if (!Offered(position)) continue;
        anyOffered = true;
        auto it = idItemSelected.find(TypeIdAt(position));
        if (it != idItemSelected.end() && it->second != 0) return true;
    }
    return !anyOffered;
}

bool ItemController::CheckWornItemsOwned() const {
    for (const auto& [type, id] : idItemSelected) {
        if (id == 0) continue;
        // An id that is not in the catalogue gives no item and is passed over, so it does not make
        // the check fail.
        if (const Item* item = SelectedItem(type); item != nullptr && IsUnowned(*item))
            return false;
    }
    return true;
}

// ---- changing category -----------------------------------------------------------------------

void ItemController::ChangeType(int t) {
    isLoadDone = true;
    // Makes makeup pictures still on their way stale: the callback in SelectOnClick compares this
    // counter with the value it had at the tap.
    ++typeChanges_;
    // The first opening of a list is not a tap by the player, so it stays silent. Both flags are
    // cleared below, after this test.
    if (!isFirstMakeup && !isFirstType) PlaySound("tap_category");
    // Entering Skin from another category resets the skin choice in the item list, but not on the
    // very first category change, when there is no earlier category to come from.
    if (t == TypeIndex::Skin && typeIndex != TypeIndex::Skin && changedTypeOnce_ && OSAItem) {
        OSAItem->SetDefaultSkin();
    }
    isFirstMakeup = false;
    isFirstType = false;

    // An item that was tried on but is not owned comes off when the player leaves its category.
    // This has to happen before typeIndex and typeID change, because RemoveItem works on the
    // current category.
    if (TutorialDone()) {
        const int key = IsAccessoryChildPosition(typeIndex) ? TypeId::Accessory : typeID;
        if (key > 0) {
            if (const Item* worn = SelectedItem(key); worn != nullptr && IsUnowned(*worn)) {
                RemoveItem(true, 0, true, false, false);
            }
        }
    }
    // Also has to run before the switch: it checks the old typeIndex and does nothing unless that
    // belongs to the accessories.
    RemoveUnpairSubTypeItem();

    typeIndex = t;
    typeID = TypeIdAt(t);
    changedTypeOnce_ = true;
    // Hair and Skin are shown in the ordinary item list even if their data puts them in the
    // make_up category.
    const bool makeupList = IsMakeupPosition(t) && t != TypeIndex::Hair && t != TypeIndex::Skin;
    if (ItemListView* list = makeupList ? OSAMakeUp : OSAItem) list->RetrieveDataAndUpdate();
    if (player_ != nullptr) {
        // The accessory children have no slot of their own among the main ones, so the whole
        // family points to the Accessory slot.
        spriteRenderer = player_->Slot(IsAccessoryFamily(t) ? TypeIndex::Accessory : t);
    }
}

// ---- putting on ------------------------------------------------------------------------------

void ItemController::SelectOnClick(int itemIndex, eng::Node* cell, bool isItemVip) {
    PlaySound("tap_item");
    curItemIndex = itemIndex;
    isLoadDone = false;
    const Item* tapped = CurrentItem(itemIndex);
    if (tapped == nullptr) return;
    // A copy, because the callback may run after this call has returned and must not depend on a
    // pointer into the catalogue.
    const Item item = *tapped;
    // Mode, position and key are fixed at the tap. The callback uses these values, so a picture
    // that arrives after a category change still goes to the slot it was chosen for.
    const bool makeupMode = InMakeupMode();
    const int position = typeIndex;
    int key = typeID;
    // Accessories are stored under their child category, so items of different children can be
    // worn together. Unowned ones tried on before are taken off first, which leaves at most one
    // unowned accessory from tapping.
    if (!makeupMode && IsAccessoryFamily(position)) {
        RemoveUnpairSubTypeItem();
        key = GetAccessoryChildType(item.id);
        if (key < 0) return;
    }
    // Recorded before the picture is there: DrawItem compares the id with this entry to tell
    // whether the picture is still wanted.
    idItemSelected[key] = item.id;
    ItemListView* list = IsMakeupPosition(position) ? OSAMakeUp : OSAItem;
    if (cell != nullptr && list != nullptr) list->SetCellLoading(cell, true);

    const RemoteConfigController* remote = RemoteConfigController::instance;
    // With isSubSolution on, a VIP tap ends here: the item is recorded as selected, but this
    // method neither loads nor draws it.
    if (isItemVip && remote != nullptr && remote->isSubSolution) return;

    LoadDataController* loader = LoadDataController::instance;
    if (loader == nullptr) return;
    // Snapshots of both counters. If a tap gets 4 and the next one gets 5, the callback of the
    // first finds tapCount_ at 5 and knows it has been overtaken.
    const uint64_t tap = ++tapCount_;
    const uint64_t changes = typeChanges_;
    const bool attached = node() != nullptr;
    // The callback can outlive the controller's node and the tapped cell. The weak token and the
    // NodeRef let it find that out without keeping either alive.
    std::weak_ptr<void> alive = attached ? node()->AliveToken() : std::weak_ptr<void>();
    eng::NodeRef cellRef = cell ? cell->Ref() : eng::NodeRef();
    loader->LoadItem(item, [=, this](Picture image, Picture front) {
        // Must stay the first test, as everything after it may use members of this controller.
        // Without a node at the time of the tap there is no token to test.
        if (attached && alive.expired()) return;
        // The loading mark is cleared before the stale checks, so a picture that is dropped does
        // not leave its cell marked as loading.
        if (eng::Node* c = cellRef.get(); c != nullptr && list != nullptr) {
            list->SetCellLoading(c, false);
        }
        // In makeup mode only the last tap counts, and a category change drops the load.
        if (makeupMode && (tap != tapCount_ || changes != typeChanges_)) return;
        DrawItem(position, key, item, std::move(image), std::move(front), makeupMode);
    });
}

void ItemController::DrawItem(int position, int key, const Item& item, Picture image, Picture front,
                              bool makeupMode) {
    // Something else (or nothing) is worn under the key by now: this late picture is stale.
    auto sel = idItemSelected.find(key);
    // After tapping A and then B in one category the entry holds B, so a late A is ignored.
    // RemoveItem and Deselect write 0, which stops a picture for an item already taken off.
    if (sel == idItemSelected.end() || sel->second != item.id) return;
    ScoreController* score = ScoreController::instance;
    // Makeup goes straight into its slot: it has no front layer and no part in the masks, so the
    // garment and accessory paths are skipped.
    if (makeupMode) {
        if (eng::SpriteRenderer* slot = player_ ? player_->Slot(position) : nullptr) {
            slot->sprite = std::move(image);
            ChangePosition(slot, ModelController::RenderPosition(item.pos_x, item.pos_y, position),
                           position);
        }
        if (score) score->SetScore(ScoreController::PlayerID, TypeIdAt(position), item);
        HideShowDressSet(position);
        isLoadDone = true;
        return;
    }
    if (IsAccessoryFamily(position)) {
        DrawAccessory(key, item, std::move(image), std::move(front));
    } else {
        DrawGarment(position, item, std::move(image), std::move(front));
    }
    // Runs after the new item is drawn and recorded, since it looks at the selections to decide
    // which garment remains. For positions other than dress set, top and bottom it returns at
    // once.
    HideShowDressSet(position);
}

void ItemController::DrawAccessory(int key, const Item& item, Picture image, Picture front) {
    // The score is set before the layer is looked up, so an accessory counts even if the model has
    // no layer to show it.
    if (ScoreController* score = ScoreController::instance) {
        score->SetScore(ScoreController::PlayerID, key, item);
    }
    if (player_ == nullptr || player_->subTypes == nullptr) return;
    SubTypeItem* sub = player_->subTypes->ItemFor(key);
    if (sub == nullptr || sub->spriteRenderer == nullptr) {
        LogOnce("The model has no accessory layer for category " + std::to_string(key));
        return;
    }
    // Kept because `image` is moved into the renderer below, while the hat still needs the picture
    // to find its mask.
    const Picture picture = image;
    sub->spriteRenderer->sprite = std::move(image);
    eng::SpriteRenderer* subFront = sub->front();
    // Written even when `front` is null, which clears the front picture of the accessory worn
    // before.
    if (subFront) subFront->sprite = std::move(front);
    ChangePosition(sub->spriteRenderer,
                   ModelController::RenderPosition(item.pos_x, item.pos_y, PositionOf(key)),
                   PositionOf(key));
    // Only a hat has to cut the hair; other accessories are finished here.
    if (key != TypeId::Hat) return;
    if (item.thumb_top == kHeadMarker) {
        // A tiara or a headband leaves the hair alone.
        if (hatMask) hatMask->SetEnabled(false);
        // An earlier hat may have left the hair masked. With the mask switched off, hair still set
        // to show inside a mask would not be drawn properly, so both are undone together.
        UnmaskHair();
        if (subFront) subFront->sprite = nullptr;
        return;
    }
    const Picture mask = LoadDataController::LoadMask(picture);
    if (hatMask) {
        hatMask->sprite = mask;
        hatMask->SetEnabled(true);
        // World position is used so that the mask lands on the hat's layer whatever parents the
        // two nodes have.
        hatMask->node()->SetWorldPosition(sub->node()->WorldPosition());
    }
    if (player_->hatMaskBack) player_->hatMaskBack->sprite = mask;
    // The hair is drawn only where the mask covers it, so nothing sticks out through the hat. Both
    // hair layers need it, each with its own mask range.
    for (eng::SpriteRenderer* hair :
         {player_->Slot(TypeIndex::Hair), player_->Front(TypeIndex::Hair)}) {
        if (hair) hair->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    }
}

void ItemController::DrawGarment(int position, const Item& item, Picture image, Picture front) {
    eng::SpriteRenderer* slot = player_ ? player_->Slot(position) : nullptr;
    // Kept because `image` is moved into the slot, while shoes still need the picture to look up
    // their mask.
    const Picture picture = image;
    if (slot != nullptr) {
        slot->sprite = std::move(image);
        // The skin is the body picture itself and stays where the model has it.
        if (position != TypeIndex::Skin) {
            ChangePosition(slot, ModelController::RenderPosition(item.pos_x, item.pos_y, position),
                           position);
        }
    }
    if (ScoreController* score = ScoreController::instance) {
        score->SetScore(ScoreController::PlayerID, TypeIdAt(position), item);
    }
    if (player_ == nullptr) return;
    eng::SpriteRenderer* slotFront = player_->Front(position);
    // An enabled shoe mask means that mask shoes are worn. Tucking needs both sides, a mask
    // garment and mask shoes, and the switch handles either order of putting them on.
    const bool shoeMaskShown = shoesMask != nullptr && shoesMask->enabled();
    switch (position) {
        case TypeIndex::DressSet:
        case TypeIndex::Bottom:
            if (IsMaskItem(item)) {
                if (position == TypeIndex::DressSet) {
                    if (slotFront) slotFront->node()->SetActive(false);
                } else if (slotFront) {
                    slotFront->sprite = nullptr;
                }
                // With mask shoes already on, the garment is tucked in now: the shoes go above it
                // and the garment is cut by the mask. Otherwise only the flag is set, and the
                // Shoes case reads it later.
                if (shoeMaskShown) {
                    ShoesAboveDressSet();
                    SetMasked(position, true);
                }
                isBottomOrDressHasMask = true;
            } else {
                // A garment without the marker falls over the shoes: they return to their own
                // order and the cut left by an earlier mask garment is lifted.
                ShoesAtOwnOrder();
                SetMasked(position, false);
                isBottomOrDressHasMask = false;
                SetFront(position, item, std::move(front));
            }
            break;
        case TypeIndex::Shoes:
            if (IsMaskItem(item)) {
                if (shoesMask) {
                    shoesMask->sprite = LoadDataController::LoadMask(picture);
                    shoesMask->SetEnabled(true);
                }
                // The flag does not tell whether it was the dress set or the bottom, so both are
                // masked; the hidden one does not matter on screen.
                if (isBottomOrDressHasMask) {
                    ShoesAboveDressSet();
                    SetMasked(TypeIndex::Bottom, true);
                    SetMasked(TypeIndex::DressSet, true);
                } else {
                    ShoesAtOwnOrder();
                    SetMasked(TypeIndex::Bottom, false);
                    SetMasked(TypeIndex::DressSet, false);
                }
            } else {
                SetFront(position, item, std::move(front));
                // Plain shoes have no mask picture, so the old mask is switched off and both
                // garments are shown whole again. The flag stays, so that mask shoes picked later
                // tuck the garment in.
                if (shoesMask) shoesMask->SetEnabled(false);
                ShoesAtOwnOrder();
                SetMasked(TypeIndex::Bottom, false);
                SetMasked(TypeIndex::DressSet, false);
            }
            break;
        case TypeIndex::Skin:
            break;
        default:
            SetFront(position, item, std::move(front));
            break;
    }
}

void ItemController::SetFront(int position, const Item& item, Picture front) {
    eng::SpriteRenderer* slotFront = player_ ? player_->Front(position) : nullptr;
    if (slotFront == nullptr) return;
    // A front picture needs both a name in the item and a loaded picture. If either is missing,
    // the layer is emptied and hidden, so the front of the previous item does not remain.
    const bool has = !item.thumb_top.empty() && front != nullptr;
    slotFront->sprite = has ? std::move(front) : nullptr;
    slotFront->node()->SetActive(has);
}

void ItemController::ShoesAtOwnOrder() {
    // Undoes ShoesAboveDressSet by reading the order from the type data again, so no earlier value
    // has to be remembered.
    const Types* shoes = TypeAt(TypeIndex::Shoes);
    if (player_ && shoes) {
        if (eng::SpriteRenderer* slot = player_->Slot(TypeIndex::Shoes)) {
            slot->sortingOrder = shoes->order_layer;
        }
    }
}

void ItemController::ShoesAboveDressSet() {
    const Types* dress = TypeAt(TypeIndex::DressSet);
    if (player_ && dress) {
        if (eng::SpriteRenderer* slot = player_->Slot(TypeIndex::Shoes)) {
            // One above the dress set: with its order_layer at 10 the shoes go to 11. The same
            // order is used when the garment is a bottom.
            slot->sortingOrder = dress->order_layer + 1;
        }
    }
}

void ItemController::SetMasked(int position, bool masked) {
    if (eng::SpriteRenderer* slot = player_ ? player_->Slot(position) : nullptr) {
        // VisibleInsideMask limits the slot to the area of a mask; None draws it whole.
        slot->maskInteraction =
            masked ? eng::MaskInteraction::VisibleInsideMask : eng::MaskInteraction::None;
    }
}

void ItemController::UnmaskHair() {
    // Undoes what DrawAccessory did to the two hair layers when a hat went on.
    if (player_ == nullptr) return;
    for (eng::SpriteRenderer* hair :
         {player_->Slot(TypeIndex::Hair), player_->Front(TypeIndex::Hair)}) {
        if (hair) hair->maskInteraction = eng::MaskInteraction::None;
    }
}

// ---- dress set against top and bottom ----------------------------------------------------------

void ItemController::HideShowDressSet() {
    HideShowDressSet(typeIndex);
}

void ItemController::HideShowDressSet(int position) {
    // Dress set and top or bottom exclude each other. Putting on one side hides the other, gives
    // it back its default pictures and deselects it, which also takes its score away.
    if (position != TypeIndex::DressSet && position != TypeIndex::Top &&
        position != TypeIndex::Bottom)
        return;
    const ModelController* models = ModelController::instance;
    // Leaves a slot as if nothing had been picked for it, so it can be shown again later without
    // traces of the old item.
    auto reset = [&](int slot) {
        if (player_ == nullptr) return;
        if (models) models->RestoreDefault(*player_, slot);
        // The default is no mask item: nothing of it is cut.
        SetMasked(slot, false);
        if (eng::SpriteRenderer* f = player_->Front(slot)) f->node()->SetActive(false);
    };
    if (position == TypeIndex::DressSet) {
        for (int slot : {TypeIndex::Top, TypeIndex::Bottom}) {
            if (player_) player_->SetSlotShown(slot, false);
            reset(slot);
            Deselect(TypeIdAt(slot));
        }
        if (player_) player_->SetSlotShown(TypeIndex::DressSet, true);
    } else {
        if (player_) player_->SetSlotShown(TypeIndex::DressSet, false);
        reset(TypeIndex::DressSet);
        Deselect(TypeIdAt(TypeIndex::DressSet));
        // Both halves are shown although only one was picked: after a dress set, a new top appears
        // with the model's default bottom and not with bare legs.
        if (player_) {
            player_->SetSlotShown(TypeIndex::Top, true);
            player_->SetSlotShown(TypeIndex::Bottom, true);
        }
    }
    // The mask garment that went back to its default no longer tucks into the boots.
    const Item* dress = SelectedItem(TypeIdAt(TypeIndex::DressSet));
    // Read after the deselection above, so the garment just replaced no longer counts.
    const Item* bottom = SelectedItem(TypeIdAt(TypeIndex::Bottom));
    // Putting on a top over a mask bottom keeps the tuck, since that bottom is still worn. A plain
    // top that replaces a mask dress set ends it, because no mask bottom is selected.
    const bool stillMasked = (position == TypeIndex::DressSet && dress && IsMaskItem(*dress)) ||
                             (position != TypeIndex::DressSet && bottom && IsMaskItem(*bottom));
    if (isBottomOrDressHasMask && !stillMasked) {
        isBottomOrDressHasMask = false;
        ShoesAtOwnOrder();
        SetMasked(TypeIndex::DressSet, false);
        SetMasked(TypeIndex::Bottom, false);
    }
}

bool ItemController::IsDressSetShown() const {
    return player_ != nullptr && player_->SlotShown(TypeIndex::DressSet);
}

void ItemController::Deselect(int typeId) {
    auto it = idItemSelected.find(typeId);
    // Nothing to do for an entry that is already 0, so the score is not touched for categories
    // that were empty.
    if (it == idItemSelected.end() || it->second == 0) return;
    it->second = 0;
    // What is no longer worn no longer scores.
    if (ScoreController* score = ScoreController::instance) score->RemoveScore(typeId);
}

// ---- taking off ------------------------------------------------------------------------------

void ItemController::RemoveItem(bool isRemoveALL, int typeId, bool isPlaySound, bool isItemVip,
                                bool /*istest*/) {
    // Works on the current category, typeIndex and typeID. The typeId argument matters only for
    // accessories, where it names the child to take off if isRemoveALL is false.
    if (isPlaySound) PlaySound("item_deselect");
    UnlockSubmit();
    // Cleared before any picture changes. A load still on its way for this category is then
    // rejected by DrawItem.
    idItemSelected[typeID] = 0;
    ScoreController* score = ScoreController::instance;
    const ModelController* models = ModelController::instance;
    const int position = typeIndex;

    if (IsMakeupPosition(position)) {
        if (player_) {
            // Eyebrows, lips and lenses return to the model's own picture, because a face without
            // them would look incomplete. Other makeup is an addition and its slot is simply
            // emptied.
            if (position == TypeIndex::Eyebrows || position == TypeIndex::Lips ||
                position == TypeIndex::Lens) {
                if (models) models->RestoreDefault(*player_, position);
            } else if (eng::SpriteRenderer* slot = player_->Slot(position)) {
                slot->sprite = nullptr;
            }
        }
        if (score) score->RemoveScore(typeID);
        ForgetCellOf(typeID);
        return;
    }

    if (position == TypeIndex::Hair) {
        if (player_ && models) models->RestoreDefault(*player_, position);
        if (eng::SpriteRenderer* f = player_ ? player_->Front(position) : nullptr) {
            f->node()->SetActive(false);
        }
        // The hair taken off no longer scores its item.
        if (score) score->RemoveScore(typeID);
        return;
    }

    // A child category has no main slot of its own, so the shared Accessory slot is cleared and
    // the real layers are removed through the sub items.
    if (IsAccessoryChildPosition(position)) {
        if (eng::SpriteRenderer* slot = player_ ? player_->Slot(TypeIndex::Accessory) : nullptr) {
            slot->sprite = nullptr;
        }
        if (isRemoveALL) {
            RemoveAllSubItem();
        } else if (player_ && player_->subTypes) {
            if (SubTypeItem* sub = player_->subTypes->ItemFor(typeId))
                RemoveSubItem(sub, isItemVip);
        }
    } else if (player_ != nullptr) {
        if (eng::SpriteRenderer* slot = player_->Slot(position)) slot->sprite = nullptr;
        if (position == TypeIndex::Skin && OSAItem && OSAItem->HasRemembered(TypeId::Skin) &&
            idItemSelected[TypeId::Skin] == 0) {
            RefreshCellOf(typeID);
        }
    }

    if (score) score->RemoveScore(typeID);
    // For the shared accessory list the cells are refreshed per child in RemoveSubItem. A VIP
    // removal leaves the cell as it is.
    if (position != TypeIndex::Accessory && !isItemVip) RefreshCellOf(typeID);
    switch (position) {
        case TypeIndex::DressSet:
        case TypeIndex::Bottom:
            // A garment goes back to the model's default and not to an empty slot, which the line
            // above the switch had left behind.
            if (player_ && models) models->RestoreDefault(*player_, position);
            SetMasked(position, false);
            if (eng::SpriteRenderer* f = player_ ? player_->Front(position) : nullptr) {
                f->node()->SetActive(false);
            }
            // Without a mask garment there is nothing to tuck into the shoes, so they return to
            // their own order.
            if (isBottomOrDressHasMask) {
                isBottomOrDressHasMask = false;
                ShoesAtOwnOrder();
            }
            break;
        case TypeIndex::Top:
            if (player_ && models) models->RestoreDefault(*player_, position);
            if (eng::SpriteRenderer* f = player_ ? player_->Front(position) : nullptr) {
                f->node()->SetActive(false);
            }
            break;
        case TypeIndex::Shoes:
            // The mask of shoes no longer worn never cuts a garment picked later.
            if (shoesMask) shoesMask->SetEnabled(false);
            ShoesAtOwnOrder();
            // Only the cut is lifted; the flag itself stays, because the mask garment is still
            // worn and has to tuck into the next mask shoes.
            if (isBottomOrDressHasMask) {
                SetMasked(TypeIndex::Bottom, false);
                SetMasked(TypeIndex::DressSet, false);
            }
            if (eng::SpriteRenderer* f = player_ ? player_->Front(position) : nullptr) {
                f->node()->SetActive(false);
            }
            break;
        case TypeIndex::Accessory:
            if (isRemoveALL) {
                RemoveAllSubItem();
            } else if (player_ && player_->subTypes) {
                if (SubTypeItem* sub = player_->subTypes->ItemFor(typeId)) {
                    RemoveSubItem(sub, isItemVip);
                }
            }
            break;
        case TypeIndex::Skin:
            // The slot was emptied above, so the default skin has to be put back or the body would
            // be missing.
            if (player_ && models) models->RestoreDefault(*player_, position);
            break;
        default:
            // The front layer of an item taken off goes with it.
            if (eng::SpriteRenderer* f = player_ ? player_->Front(position) : nullptr) {
                f->sprite = nullptr;
            }
            break;
    }
}

void ItemController::RemoveSubItem(SubTypeItem* sub, bool isItemVip) {
    if (sub == nullptr) return;
    const int child = sub->data.id;
    // A VIP removal takes the picture and the score away but keeps the selection and its cell.
    if (!isItemVip) {
        idItemSelected[child] = 0;
        RefreshCellOf(child);
    }
    if (sub->spriteRenderer) sub->spriteRenderer->sprite = nullptr;
    if (eng::SpriteRenderer* f = sub->front()) f->sprite = nullptr;
    // Taking off the hat must also release the hair. The mask pictures are dropped as well, so the
    // old hat's outline is not left in either mask.
    if (child == TypeId::Hat) {
        UnmaskHair();
        if (hatMask) {
            hatMask->SetEnabled(false);
            hatMask->sprite = nullptr;
        }
        if (player_ && player_->hatMaskBack) player_->hatMaskBack->sprite = nullptr;
    }
    if (ScoreController* score = ScoreController::instance) score->RemoveScore(child);
}

void ItemController::RemoveAllSubItem() {
    if (player_ == nullptr || player_->subTypes == nullptr) return;
    // Layers that are neither selected nor drawn are skipped, which spares their cells a needless
    // redraw.
    for (SubTypeItem* sub : player_->subTypes->subTypeItems) {
        auto it = idItemSelected.find(sub->data.id);
        // A layer still drawn counts as worn too: the current category was deselected first.
        const bool drawn = sub->spriteRenderer && sub->spriteRenderer->sprite;
        if ((it != idItemSelected.end() && it->second != 0) || drawn) RemoveSubItem(sub, false);
    }
}

void ItemController::RemoveUnpairSubTypeItem() {
    // Outside the accessory family this does nothing, not even unlock the submit button, so
    // callers can run it without checking first.
    if (!IsAccessoryFamily(typeIndex)) return;
    UnlockSubmit();
    if (player_ == nullptr || player_->subTypes == nullptr) return;
    for (SubTypeItem* sub : player_->subTypes->subTypeItems) {
        // Only items that are not owned come off: an owned hat stays on while an unowned item of
        // another child category is removed.
        if (const Item* worn = SelectedItem(sub->data.id); worn != nullptr && IsUnowned(*worn)) {
            RemoveSubItem(sub, false);
        }
    }
}

// ---- order and positions ---------------------------------------------------------------------

void ItemController::Start() {
    // The constructor set each selection to 0. The model does wear a skin from the beginning, so
    // the default one is recorded here.
    SetOrderLayerItem();
    idItemSelected[TypeId::Skin] = TypeId::DefaultSkinItem;
}

void ItemController::SetOrderLayerItem() {
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return;
    const auto& types = data->taskData.types;
    // A category beyond the end of the type list gets order 0, which keeps the mask ranges below
    // from reading outside the list.
    auto order = [&](int k) {
        return k < static_cast<int>(types.size()) ? types[static_cast<size_t>(k)].order_layer : 0;
    };
    // Both the type list and the slots of the rig are indexed by k, so the shorter of the two sets
    // the limit.
    const int count = std::min<int>(static_cast<int>(types.size()), TypeIndex::SlotCount);
    for (ModelRig* rig : {player_, competitor_}) {
        if (rig == nullptr) continue;
        const bool isPlayer = rig == player_;
        const std::string layer = isPlayer ? kPlayerLayer : kCompetitorLayer;
        for (int k = 0; k < count; ++k) {
            if (ChangeOrderLayerItem* keeper = rig->orderLayers[static_cast<size_t>(k)]) {
                keeper->SetOrderLayer(order(k), layer);
            }
            // Pictures of makeup and of the 4x categories are four times the model scale.
            if (eng::Node* slot = rig->SlotNode(k)) {
                slot->SetScale(IsMakeupPosition(k) || IsQuarterPosition(k) ? 0.25f : 1.0f);
            }
            if (k == TypeIndex::Shoes) {
                if (rig->shoesMask) {
                    // The range spans both garments the shoes can cut. With the bottom at 5 and
                    // the dress set at 8 it runs from 4 to 9.
                    rig->shoesMask->SetRange(order(TypeIndex::Bottom) - 1,
                                             order(TypeIndex::DressSet) + 1);
                    rig->shoesMask->SetSortingLayer(layer);
                    // Starts switched off, because an enabled shoe mask is read elsewhere as "mask
                    // shoes are worn".
                    rig->shoesMask->SetEnabled(false);
                }
            } else if (k == TypeIndex::Accessory) {
                // The second argument tells the two rigs apart: 0 for the player, 1 for the
                // competitor.
                if (rig->subTypes)
                    rig->subTypes->Init(types[static_cast<size_t>(k)].id, isPlayer ? 0 : 1);
            } else if (k == TypeIndex::Skin || IsMakeupPosition(k)) {
                if (isPlayer) {
                    rig->Slot(k)->sortingOrder = order(k);
                    rig->Slot(k)->SetSortingLayer(kPlayerLayer);
                }
            } else if (eng::SpriteRenderer* f = rig->Front(k)) {
                // The front layer gets the negated order: a slot of order 7 has its front layer at
                // -7, apart from the main pictures with their positive orders.
                f->sortingOrder = -order(k);
                f->SetSortingLayer(layer);
            }
        }
        const int hair = order(TypeIndex::Hair);
        if (rig->hatMask) {
            // Each hat mask encloses one order. With hair at 6 this one runs from 5 to 7 and
            // hatMaskBack from -7 to -5, around the negated order -6.
            rig->hatMask->SetRange(hair - 1, hair + 1);
            rig->hatMask->SetSortingLayer(layer);
            rig->hatMask->SetEnabled(false);
        }
        if (rig->hatMaskBack) {
            rig->hatMaskBack->SetRange(-hair - 1, 1 - hair);
            rig->hatMaskBack->SetSortingLayer(layer);
        }
        // Both models start with top and bottom hidden. HideShowDressSet shows them when the
        // player picks either.
        rig->SetSlotShown(TypeIndex::Top, false);
        rig->SetSlotShown(TypeIndex::Bottom, false);
    }
}

void ItemController::SetOrderLayerResultScene(const std::string& layer) {
    // Every slot moves: a jacket or a skin left behind on another layer would vanish behind
    // the body.
    if (player_) player_->MoveOutfitToLayer(layer);
}

void ItemController::SetShoesMask() {
    if (player_ == nullptr || shoesMask == nullptr) return;
    const Types* dress = TypeAt(TypeIndex::DressSet);
    const Types* bottom = TypeAt(TypeIndex::Bottom);
    // Narrows the wide range from SetOrderLayerItem to the garment that is shown: a dress set at
    // 10 gives 9 to 10. The dress set is asked first, and with neither garment shown the range
    // stays as it was.
    if (dress && player_->SlotShown(TypeIndex::DressSet)) {
        shoesMask->SetRange(dress->order_layer - 1, dress->order_layer);
    } else if (bottom && player_->SlotShown(TypeIndex::Bottom)) {
        shoesMask->SetRange(bottom->order_layer - 1, bottom->order_layer);
    }
}

eng::Vec2 ItemController::RenderPosition(float px, float py) const {
    // Uses the current category; the drawing methods pass the position fixed at the tap instead,
    // since the category may have changed by the time a picture arrives.
    return ModelController::RenderPosition(px, py, typeIndex);
}

void ItemController::ChangePosition(eng::SpriteRenderer* renderer, eng::Vec2 position,
                                    int slotPosition) {
    if (renderer == nullptr) return;
    renderer->node()->SetPosition(position);
    // Makeup is placed without the sparkle; garments and accessories get it each time they are
    // positioned.
    if (!IsMakeupPosition(slotPosition) && player_) player_->Sparkle(renderer);
}

// ---- small helpers ---------------------------------------------------------------------------

void ItemController::RefreshCellOf(int key) {
    // Either list may hold the remembered cell of this category, so both are asked, and a list
    // that is absent or does not remember the key is left out.
    for (ItemListView* list : {OSAItem, OSAMakeUp}) {
        if (list && list->HasRemembered(key)) list->RedrawRemembered(key, false);
    }
}

void ItemController::ForgetCellOf(int key) {
    // Same walk as RefreshCellOf but with the second argument true; RemoveItem uses it for makeup.
    for (ItemListView* list : {OSAItem, OSAMakeUp}) {
        if (list && list->HasRemembered(key)) list->RedrawRemembered(key, true);
    }
}

void ItemController::UnlockSubmit() {
    if (screen) screen->SetSubmitLocked(false);
}

bool ItemController::InMakeupMode() const {
    // Without a screen the answer is no, so taps then take the ordinary garment and accessory
    // path.
    return screen != nullptr && screen->GameplayState() == STATE_GAMEPLAY::Makeup;
}

bool ItemController::TutorialDone() const {
    // Missing preferences count as an unfinished tutorial: the list is sorted for the guided match
    // and IsUnowned treats everything as free.
    return services_.preferences &&
           services_.preferences->GetBool(progression_keys::kIsTutDone, false);
}

int ItemController::WinCount() const {
    // Missing preferences count as 0 wins, so items and categories with a higher unlock level stay
    // closed.
    return services_.preferences ? services_.preferences->GetInt(GameManager::WIN_COUNT, 0) : 0;
}

void ItemController::PlaySound(const char* clip) const {
    MatchSfx(clip);
}

void ItemController::LogOnce(const std::string& what) const {
    // insert reports true only for a text not seen before, so checks that run again and again warn
    // once per distinct message.
    if (logged_.insert(what).second) plat::Log().warn("{}", what);
}

}  // namespace glim
