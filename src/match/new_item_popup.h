#pragma once
// The new-item announcement of a roadmap level: every item of every offered topic that unlocks
// at exactly that level, in a grid, with a count line and (on the main menu) the city the level
// unlocks. The roadmap starts the gathering and shows the popup once it is done.
#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/item.h"
#include "state/services.h"

namespace eng {
class Canvas;
class Node;
class Text;
}  // namespace eng

namespace glim {

class ItemUnlockedList;

class NewItemPopup : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/match/new_item_popup.json";
    static constexpr std::array kNodes{"popupNewItem", "description", "cityName", "list",
                                       "btnCloseNewItem"};

    explicit NewItemPopup(const Services& services);

    // The items found, unique by id, in the order met.
    std::vector<Item> itemUnlock;
    eng::Text* description = nullptr;
    eng::Text* cityName = nullptr;
    eng::Canvas* canvas = nullptr;
    ItemUnlockedList* list = nullptr;
    bool isLoadDone = false;

    // Starts gathering the items of `level` (one topic file at a time).
    void InitPopupNewItem(int level);
    // Brings the popup up (its canvas onto the "UI" layer).
    void ShowPopupNewItem();
    // The count line for a number of items ("" for none).
    static std::string CountLine(size_t count);
    // The display name of a roadmap city key, or "" when the key names no city.
    static std::string CityName(const std::string& bannerKey);

    void Awake() override;

  private:
    void ReadTopic(size_t index, int level, uint64_t run);
    void Finish(int level);

    Services services_;
    std::vector<int> topics_;
    uint64_t runs_ = 0;
    eng::Connection close_;
};

}  // namespace glim
