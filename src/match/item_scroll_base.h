#pragma once
// What the dress-up list and the makeup list share: the recycling list of the current
// category's items with the locked placeholder at the end, the jump to the worn item, the
// thumbnails, the remembered cell per category key, the cell states and the cell buttons'
// common steps. Each list draws its own looks and binds its own buttons.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/geometry.h"
#include "match/match_views.h"
#include "state/picture.h"
#include "state/records/item.h"
#include "state/services.h"

namespace eng {
class Node;
class ScrollList;
}  // namespace eng

namespace glim {

class HireTimeLeft;

// Which marks of a cell show.
struct CellLook {
    bool lock = false;
    bool priceGroup = false;
    bool price = false;
    // Shown only while a sale-off discount runs.
    bool discount = false;
    bool purchase = false;
    bool hire = false;
    bool vipIcon = false;
    bool vipBackground = false;
    bool tick = false;
};

// The widgets of one list cell, bound by name once per cell.
class ItemCell : public eng::Component {
  public:
    static constexpr std::array kNodes{
        "background", "thumbnail", "loading",  "lock",          "priceGroup",    "price",
        "cashIcon",   "gemIcon",   "purchase", "purchasePrice", "purchaseCash",  "purchaseGem",
        "discount",   "hire",      "hireTime", "vipIcon",       "vipBackground", "tick"};
    eng::Node *background = nullptr, *thumbnail = nullptr, *loading = nullptr, *lock = nullptr;
    eng::Node *priceGroup = nullptr, *price = nullptr, *cashIcon = nullptr, *gemIcon = nullptr;
    eng::Node *purchase = nullptr, *purchasePrice = nullptr, *purchaseCash = nullptr,
              *purchaseGem = nullptr;
    eng::Node *discount = nullptr, *hire = nullptr, *vipIcon = nullptr, *vipBackground = nullptr,
              *tick = nullptr;
    HireTimeLeft* hireTime = nullptr;
    // The list position shown, and the item whose thumbnail is in (0 for none).
    int position = -1;
    int thumbnailOf = 0;
    bool thumbnailMissing = false;
    eng::Connection click;

    void Awake() override;
    // Binds the cell button to one action (the previous one is dropped).
    void Bind(std::function<void()> action);
};

class ItemScrollBase : public eng::Component, public ItemListView {
  public:
    ItemScrollBase(const Services& services, eng::ScrollList* list);
    ~ItemScrollBase() override;
    void OnDestroy() override;

    // Category key -> list position of the cell showing that key's worn item.
    std::map<int, int> recentSelectedID;
    // Shown when a cell whose thumbnail failed is tapped, and by the placeholder cell.
    eng::Node* popupNoConnection = nullptr;
    eng::Node* lockItemToolTips = nullptr;

    // ---- ItemListView ----
    void RetrieveDataAndUpdate() override;
    bool HasRemembered(int key) const override;
    eng::Node* RememberedCell(int key) const override;
    void RedrawRemembered(int key, bool forget) override;
    void SetCellLoading(eng::Node* cell, bool loading) override;

    // Redraws the cell at a list position (it may be scrolled away: then nothing).
    void UpdateHolder(int position, bool isReload = false);
    // The entries of the list now: the category's items and, after the tutorial, the
    // placeholder (an empty item) at the end.
    const std::vector<Item>& Entries() const { return entries_; }
    // The category key of the entry at `position`.
    int KeyOf(int position) const;
    // The visible cell of a position, or nullptr.
    eng::Node* CellAt(int position) const;
    eng::ScrollList* list() const { return list_; }

  protected:
    // Seconds before the refill copies the items.
    virtual double RefillDelay() const = 0;
    // While the tutorial runs, categories at these positions list every item; others five.
    virtual bool ListsAllInTutorial(int position) const = 0;
    // The cell's look and button for the entry.
    virtual void DrawCell(ItemCell& cell, int position, const Item& item) = 0;

    bool IsPlaceholder(int position) const;
    bool TutorialDone() const;
    bool IsMember() const;
    bool SubSolution() const;
    bool Bought(int itemId) const;
    // The worn item's id under a key (0 for none).
    int Worn(int key) const;
    // Price texts and currency icons of both price looks.
    void ShowPrice(ItemCell& cell, const Item& item) const;
    // Shows the marks of `look`; a hired cell's countdown starts from its hire's expiry.
    void ApplyLook(ItemCell& cell, const CellLook& look) const;
    bool SaleRunning() const;
    // The remembered cell of `key` becomes `position`; both are redrawn.
    void Remember(int key, int position);
    // The tutorial's step for the current category.
    void TutorialStep() const;
    // Taps on the placeholder show the lock tooltip just below and left of the lock.
    void ShowLockTooltip(ItemCell& cell) const;
    void PlaySound(const char* clip) const;

    Services services_;
    eng::ScrollList* list_;

  private:
    void Fill(eng::Node* node, int position);
    void LoadThumbnail(ItemCell& cell, const Item& item);

    std::vector<Item> entries_;
    uint64_t refills_ = 0;
};

}  // namespace glim
