#pragma once
// The outfit of one match: the items the player may wear by category, what she wears, and the
// rules that put an item on the model or take it off (which slot draws it, its front layer,
// the masks it needs, what it displaces, when an unpaid item comes off again). Every change of
// what is worn is reported to the scorekeeper.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"
#include "match/match_views.h"
#include "state/picture.h"
#include "state/records/item.h"
#include "state/records/task_game.h"
#include "state/services.h"

namespace eng {
class Node;
class SpriteRenderer;
class SpriteMask;
}  // namespace eng

namespace glim {

class ModelRig;
class TypeController;
class TypeMakeupController;
class SubTypeItem;

class ItemController : public eng::Component {
  public:
    // The first created keeps the slot; freed when it goes.
    static ItemController* instance;
    // thumb_top markers: a mask item, and a head piece that leaves the hair alone.
    static constexpr const char* kMaskMarker = "uploads/item/black.png.bytes";
    static constexpr const char* kHeadMarker = "uploads/item/item_head.png.bytes";

    // Builds the match's catalogue from the loaded topic (removed items, model and level
    // filters, order). `player` and `competitor` are the two models (either may be null).
    ItemController(const Services& services, ModelRig* player, ModelRig* competitor);
    ~ItemController() override;

    // Category id -> the items offered in this match, in display order.
    std::map<int, std::vector<Item>> itemData;
    // Category id -> id of the item worn, 0 for none.
    std::map<int, int> idItemSelected;
    // The player's body slots by position, and the body.
    std::vector<eng::SpriteRenderer*> typeSprite;
    eng::SpriteRenderer* modelSprite = nullptr;
    int typeIndex = 0;
    int typeID = 0;
    // Index of the item the buy/hire popup is about.
    int currentID = 0;
    int curItemIndex = -1;
    // Slot of the current category (the accessory slot for the accessory family).
    eng::SpriteRenderer* spriteRenderer = nullptr;
    // The dress-up list and the makeup list.
    ItemListView* OSAItem = nullptr;
    ItemListView* OSAMakeUp = nullptr;
    // The gameplay screen (its state and submit button).
    GameplayScreen* screen = nullptr;
    eng::SpriteMask* hatMask = nullptr;
    eng::SpriteMask* shoesMask = nullptr;
    bool isBottomOrDressHasMask = false;
    bool isFirstMakeup = false;
    bool isFirstType = true;
    bool isLoadDone = false;
    std::optional<Item> bestRewardItem;
    float sizeInOutTool = 50.0f;
    eng::Vec2 old_pos{-4.0f, 0.0f};
    std::vector<Item> listDressTutorial, listShoesTutorial, listHairTutorial, listLipsTutorial;
    std::vector<TypeController*> dressupTypes;
    std::vector<TypeMakeupController*> makeupTypes;

    // ---- categories ----------------------------------------------------------------------
    // The category record at a position (nullptr, logged once, when the type list lacks it).
    const Types* TypeAt(int position) const;
    // Its id, 0 when missing.
    int TypeIdAt(int position) const;
    // The position of a category id in the loaded task's type list, -1 when it is not there;
    // whether the category at a position is makeup. Both read the task alone.
    static int PositionOf(int typeId);
    static bool IsMakeupPosition(int position);
    // The items of a category (nullptr when the match has none).
    std::vector<Item>* ItemsOf(int typeId);
    const std::vector<Item>* ItemsOf(int typeId) const;
    // The item at `index` of the current category, or nullptr.
    Item* CurrentItem(int index);
    // The worn item of a category, or nullptr.
    const Item* SelectedItem(int typeId) const;
    // The trophy level from which a category opens (0, logged once, when its group is missing).
    int UnlockLevel(const Types& types) const;
    // The match offers the category: the task lists it, it is open at the player's level (and
    // to her membership) and it has items.
    bool Offered(int position) const;

    // ---- ownership and prices ------------------------------------------------------------
    // The player may try the item on but not keep it (for sale, or VIP without membership).
    bool IsUnowned(const Item& item) const;
    // Applies the registers: every bought item costs 0 (isBuy) / every hired item -1.
    void SetPrice(bool isBuy);
    // One item of the current category, with every copy of it in other lists.
    void SetPriceItem(int index, int price);
    // Every copy of an item in every list.
    void SetPriceOf(int itemId, int price);

    // ---- what is worn --------------------------------------------------------------------
    // Shows another category (tab click).
    void ChangeType(int t);
    // Puts item `itemIndex` of the current category on; `cell` shows a loading mark meanwhile.
    void SelectOnClick(int itemIndex, eng::Node* cell, bool isItemVip);
    // Takes the current category's item off; for the accessory family `typeID` names the child
    // category and `isRemoveALL` takes every accessory off.
    void RemoveItem(bool isRemoveALL, int typeID, bool isPlaySound, bool isItemVip, bool istest);
    void RemoveSubItem(SubTypeItem* sub, bool isItemVip);
    void RemoveAllSubItem();
    // Accessories worn but not owned come off (in the accessory family only).
    void RemoveUnpairSubTypeItem();
    // Dressed enough to submit: a dress set, or both a top and a bottom (of those offered).
    bool CheckRequireItem() const;
    // Lips, lens, eyes or eyebrows worn (true when the match offers none of them).
    bool CheckHaveMakeup() const;
    // Every worn item is owned or hired.
    bool CheckWornItemsOwned() const;
    // The accessory child category whose list holds the item, -1 (logged once) for none.
    int GetAccessoryChildType(int itemID) const;
    // The dress set stands against top and bottom: showing one hides and resets the others.
    void HideShowDressSet();
    void HideShowDressSet(int position);
    bool IsDressSetShown() const;

    // ---- drawing order and positions -----------------------------------------------------
    // Every slot's order on both models, the masks' ranges, the accessory sub-renderers.
    void SetOrderLayerItem();
    // The player's outfit moves to a sorting layer for the verdict.
    void SetOrderLayerResultScene(const std::string& layer);
    // The shoe mask clips the garment worn at the submit.
    void SetShoesMask();
    eng::Vec2 RenderPosition(float px, float py) const;
    void ChangePosition(eng::SpriteRenderer* renderer, eng::Vec2 position, int slotPosition);

    // Picks `bestRewardItem` among the items that are not owned.
    void GetItemForReward();

    // Scene start: drawing order, and the skin starts with its default item.
    void Start() override;
    void Awake() override;

    ModelRig* playerRig() const { return player_; }
    ModelRig* competitorRig() const { return competitor_; }

  private:
    void BuildCatalogue();
    void SortForTutorial();
    void Shuffle(std::vector<Item>& items, bool forced);
    // Draws a loaded item; drops it when something else is worn under its key by now.
    void DrawItem(int position, int key, const Item& item, Picture image, Picture front,
                  bool makeupMode);
    void DrawAccessory(int key, const Item& item, Picture image, Picture front);
    void DrawGarment(int position, const Item& item, Picture image, Picture front);
    void SetFront(int position, const Item& item, Picture front);
    void ShoesAtOwnOrder();
    void ShoesAboveDressSet();
    void SetMasked(int position, bool masked);
    void UnmaskHair();
    void Deselect(int typeId);
    void RefreshCellOf(int key);
    void ForgetCellOf(int key);
    void UnlockSubmit();
    bool InMakeupMode() const;
    bool TutorialDone() const;
    int WinCount() const;
    void PlaySound(const char* clip) const;
    void LogOnce(const std::string& what) const;

    Services services_;
    ModelRig* player_;
    ModelRig* competitor_;
    // Category ids in the order of the topic's item data.
    std::vector<int> itemTypeOrder_;
    bool changedTypeOnce_ = false;
    uint64_t tapCount_ = 0;
    uint64_t typeChanges_ = 0;
    mutable std::set<std::string> logged_;
};

}  // namespace glim
