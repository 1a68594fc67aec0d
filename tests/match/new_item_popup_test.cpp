// The new-item announcement of a roadmap level, over the built-in catalogues.
#include "match/new_item_popup.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/canvas.h"
#include "engine/sorting_layers.h"
#include "engine/text.h"
#include "match/item_unlocked_list.h"
#include "match/match_world.h"

namespace glim {
namespace {

// The text caps the count: 20 is still printed as it is, while 21 becomes "+20 more". CityName
// cuts the UNLOCK_CITY_ prefix and gives an empty string for a key without it.
TEST(NewItemTexts, CountLineAndCityNames) {
    EXPECT_EQ(NewItemPopup::CountLine(0), "");
    EXPECT_EQ(NewItemPopup::CountLine(1), "+1 items unlocked!");
    EXPECT_EQ(NewItemPopup::CountLine(20), "+20 items unlocked!");
    EXPECT_EQ(NewItemPopup::CountLine(21), "+20 more items unlocked!");
    EXPECT_EQ(NewItemPopup::CityName("UNLOCK_CITY_NewYork"), "New York");
    // Capitals alone do not split a name: NewYork gets its space, this one comes back unchanged.
    EXPECT_EQ(NewItemPopup::CityName("UNLOCK_CITY_NewDelh"), "NewDelh");
    EXPECT_EQ(NewItemPopup::CityName("UNLOCK_CITY_Tokyo"), "Tokyo");
    EXPECT_EQ(NewItemPopup::CityName("UNLOCK_AVATAR"), "");
}

struct NewItemTest : ::testing::Test {
    NewItemTest() {
        popup = world.engine.sceneRoot()
                    ->CreateUIChild("newItems")
                    ->AddComponent<NewItemPopup>(world.services);
    }
    // Reads every topic file; the server-only ones fail on the network one after the other.
    void Gather(int level) {
        popup->InitPopupNewItem(level);
        // Ten rounds at most, each polling the requests and then passing 0.02 s, so a load that
        // never ends fails the check below instead of hanging.
        for (int i = 0; i < 10 && !popup->isLoadDone; ++i) {
            world.http.Poll();
            world.Pass(0.02);
        }
        // A failure here returns from Gather only; the calling test still runs its remaining
        // lines.
        ASSERT_TRUE(popup->isLoadDone);
        world.Pass(0.6);
    }
    test::MatchWorld world;
    NewItemPopup* popup = nullptr;
};

TEST_F(NewItemTest, ALevelListsEachItemItUnlocksOnceAcrossAllTopics) {
    Gather(18);
    ASSERT_FALSE(popup->itemUnlock.empty());
    std::set<int> ids;
    for (const Item& item : popup->itemUnlock) {
        EXPECT_EQ(item.level_unlock, 18);
        // insert reports false for an id already in the set, which is how a repeat shows up.
        EXPECT_TRUE(ids.insert(item.id).second) << "item " << item.id << " listed twice";
    }
    EXPECT_EQ(popup->description->text(), NewItemPopup::CountLine(popup->itemUnlock.size()));
    // The list gets a row for every item, also when the count line stops at 20.
    EXPECT_EQ(popup->list->Model().size(), popup->itemUnlock.size());
    // Topics without a built-in file were asked of the server, one at a time.
    EXPECT_FALSE(world.http.sent.empty());
}

TEST_F(NewItemTest, ALevelWithoutItemsLeavesTheCountLineEmpty) {
    Gather(3);
    EXPECT_TRUE(popup->itemUnlock.empty());
    EXPECT_EQ(popup->description->text(), "");
    EXPECT_TRUE(popup->list->Model().empty());
    popup->ShowPopupNewItem();
    EXPECT_EQ(popup->canvas->sortingLayer, eng::SortingLayers::Index("UI"));
}

}  // namespace
}  // namespace glim
