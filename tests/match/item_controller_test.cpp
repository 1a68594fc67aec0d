// The match's catalogue and ownership rules (no model drawn).
#include "match/item_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "match/game_controller.h"
#include "match/match_world.h"
#include "match/type_index.h"

namespace glim {
namespace {

namespace T = TypeIndex;

// Builds small hand-made catalogues, constructs the item controller on them and checks which items
// survive, in what order, who owns them and what a submit requires. A test first sets preferences,
// remote flags and the catalogue in the shared world, then creates the controller, because the
// lists are prepared from what the loader holds by then. Ownership, offers and submit checks are
// questions put to the finished controller, so several tests go on changing the world or the worn
// items between calls.
Item Made(int id, int price, std::vector<int> models = {1}, int level = 0, int vip = 0) {
    Item item;
    item.id = id;
    item.price = price;
    item.price_unit = "1";
    item.models = std::move(models);
    item.level_unlock = level;
    item.vip = vip;
    item.styles = {{1, 5.0f}};
    return item;
}

// Keeps list order, so a comparison with a vector also checks sorting.
std::vector<int> Ids(const std::vector<Item>& items) {
    std::vector<int> ids;
    for (const Item& item : items) ids.push_back(item.id);
    return ids;
}

// The framework creates a new fixture, and so a new world, for each test. Inside one test the
// world is shared, so a loop must reset whatever its previous pass changed.
struct CatalogueTest : ::testing::Test {
    // T:: constants are positions in the type list, while the controller's lookups take category
    // ids. A position outside the list throws.
    int Id(int position) const { return world.TypeAt(position).id; }
    // A catalogue of our own for the categories at the given positions.
    void Catalogue(std::vector<std::pair<int, std::vector<Item>>> byPosition) {
        // Drops the topic's own catalogue, so only the categories passed in have items.
        world.loader->itemData.types.clear();
        for (auto& [position, items] : byPosition) {
            world.loader->itemData.types.push_back({Id(position), std::move(items)});
        }
    }
    test::MatchWorld world;
};

TEST_F(CatalogueTest, RemovedModelAndLevelFiltersDropItemsBeforeTheMatch) {
    world.prefs.SetBool("IS_TUT_DONE", true);
    world.prefs.SetInt("WIN_COUNTED", 5);
    // Read piece by piece: spaces, an empty piece and a piece that is no number are skipped.
    world.remote->removedItem = "12, 13,x,";
    // Model 1 is the one in play: 14 fits only model 2 and goes, 15 fits both and stays. With 5
    // wins, 16 (level 5) is just open and 17 (level 6) is not.
    Catalogue({{T::Top,
                {Made(11, 50), Made(12, 50), Made(13, 50), Made(14, 50, {2}), Made(15, 50, {1, 2}),
                 Made(16, 50, {1}, 5), Made(17, 50, {1}, 6)}}});
    ItemController items(world.services, nullptr, nullptr);
    const std::vector<int> kept = Ids(*items.ItemsOf(Id(T::Top)));
    // Compared as a set because lists may be shuffled once the tutorial is done.
    EXPECT_EQ(std::set<int>(kept.begin(), kept.end()), (std::set<int>{11, 15, 16}));
    // Every category of the type list starts with nothing worn.
    EXPECT_EQ(items.idItemSelected.size(), world.loader->taskData.types.size());
}

TEST_F(CatalogueTest, ListOrderDependsOnTheTutorialAndOnHowManyMatchesWerePlayed) {
    const std::vector<Item> shoes{Made(1, 10), Made(2, 0), Made(3, 30), Made(4, 0),
                                  Made(5, 20), Made(6, 0), Made(7, 0)};
    const std::vector<Item> bags = shoes;
    // In the tutorial the graded basics come most expensive first; the others keep their order.
    Catalogue({{T::Shoes, shoes}, {T::Bag, bags}});
    {
        ItemController items(world.services, nullptr, nullptr);
        // Prices 30, 20 and 10 put 3, 5, 1 first; the free items 2, 4, 6, 7 tie and must keep
        // their catalogue order.
        EXPECT_EQ(Ids(*items.ItemsOf(Id(T::Shoes))), (std::vector<int>{3, 5, 1, 2, 4, 6, 7}));
        EXPECT_EQ(Ids(*items.ItemsOf(Id(T::Bag))), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    }
    // A new player's lists open with free items (sort_item: level 3, two items); later ones are
    // shuffled without that rule. Skin and the accessory list are never shuffled.
    world.prefs.SetBool("IS_TUT_DONE", true);
    world.remote->sortItemData = {3, 2};
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // A fixed seed makes every pass repeatable, while 20 different ones let the order vary.
        world.random.Seed(seed);
        // Two matches played is still below the rule's level of 3, so two of the four free items
        // must lead.
        world.prefs.SetInt("NUMBER_MATCH_PLAYED_COUNT", 2);
        Catalogue({{T::Shoes, shoes}, {T::Skin, shoes}});
        ItemController items(world.services, nullptr, nullptr);
        const auto& lead = *items.ItemsOf(Id(T::Shoes));
        EXPECT_EQ(lead[0].price, 0);
        EXPECT_EQ(lead[1].price, 0);
        EXPECT_EQ(Ids(*items.ItemsOf(Id(T::Skin))), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        orders.insert(Ids(lead));
    }
    // An unshuffled list would give the same order 20 times, leaving a single entry in the set.
    EXPECT_GT(orders.size(), 5u);
    bool paidFirstSeen = false;
    for (uint64_t seed = 1; seed <= 20 && !paidFirstSeen; ++seed) {
        world.random.Seed(seed);
        // Three matches played reaches the level, so the free lead ends. One seed that puts a paid
        // item first is enough to prove it.
        world.prefs.SetInt("NUMBER_MATCH_PLAYED_COUNT", 3);
        Catalogue({{T::Shoes, shoes}});
        ItemController items(world.services, nullptr, nullptr);
        paidFirstSeen = items.ItemsOf(Id(T::Shoes))->front().price > 0;
    }
    EXPECT_TRUE(paidFirstSeen);
}

TEST_F(CatalogueTest, OwnershipFollowsThePriceAndForVipItemsTheMembership) {
    struct Case {
        const char* name;
        bool subSolution;
        int price, vip;
        bool member, bought;
        bool unowned;
        bool tutorialDone = true;
    };
    // Only a price above zero is for sale, so 0 and -1 both count as owned. Under the VIP rules a
    // VIP item ignores its price: free is still unowned for a non-member, and 50 is owned by a
    // member or earlier buyer.
    const Case cases[] = {
        {"for sale", false, 50, 0, false, false, true},
        {"owned", false, 0, 0, false, false, false},
        {"hired", false, -1, 0, false, false, false},
        {"VIP counts only its price without the VIP rules", false, 0, 1, false, false, false},
        {"VIP for sale without the VIP rules", false, 50, 1, false, false, true},
        {"VIP free but not a member", true, 0, 1, false, false, true},
        {"VIP for a member", true, 50, 1, true, false, false},
        {"VIP bought before", true, 50, 1, false, true, false},
        {"plain item under the VIP rules", true, 50, 0, true, false, true},
        {"plain owned item under the VIP rules", true, 0, 0, false, false, false},
        // The guided first match gives everything away, its submit is never locked.
        {"for sale in the first match", false, 50, 0, false, false, false, false},
        {"VIP in the first match", true, 50, 1, false, false, false, false},
    };
    Catalogue({{T::Top, {Made(21, 50)}}});
    ItemController items(world.services, nullptr, nullptr);
    // Holds the bought ids in saveID. The item controller gets no pointer to it, yet the bought
    // row passes only if IsUnowned sees that list.
    GameController games(world.services);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.prefs.SetBool("IS_TUT_DONE", c.tutorialDone);
        world.remote->isSubSolution = c.subSolution;
        world.prefs.SetBool("FULL_VERSION", c.member);
        games.saveID = c.bought ? std::vector<int>{21} : std::vector<int>{};
        // Price and VIP flag are taken from the item passed in; the catalogue's item 21 stays at
        // 50 throughout.
        Item item = Made(21, c.price, {1}, 0, c.vip);
        EXPECT_EQ(items.IsUnowned(item), c.unowned);
    }
}

TEST_F(CatalogueTest, AccessoryItemsBelongToTheirChildCategory) {
    // Uses the built-in catalogue of the world's default task, since no replacement is set.
    ItemController items(world.services, nullptr, nullptr);
    const int hat = world.TypeAt(T::Hat).id;
    const int firstHat = items.ItemsOf(hat)->front().id;
    EXPECT_EQ(items.GetAccessoryChildType(firstHat), hat);
    const int aTop = items.ItemsOf(Id(T::Top))->front().id;
    EXPECT_EQ(items.GetAccessoryChildType(aTop), -1);
    // An unknown id gives the same -1 as an item outside the accessories.
    EXPECT_EQ(items.GetAccessoryChildType(-5), -1);
}

TEST_F(CatalogueTest, SubmitAsksOnlyForWhatTheMatchOffers) {
    struct Case {
        const char* name;
        std::vector<int> offered;  // positions the task lists (each with one item)
        std::vector<int> worn;
        bool dressed, madeUp;
    };
    // A dress set alone is enough, otherwise a top needs a bottom if the task offers one. Blush
    // does not count as face makeup, so offering only that asks for none.
    const Case cases[] = {
        {"nothing worn", {T::DressSet, T::Top, T::Bottom, T::Lips}, {}, false, false},
        {"a dress set",
         {T::DressSet, T::Top, T::Bottom, T::Lips},
         {T::DressSet, T::Lips},
         true,
         true},
        {"a top without a bottom",
         {T::DressSet, T::Top, T::Bottom, T::Eyes},
         {T::Top, T::Eyes},
         false,
         true},
        {"top and bottom",
         {T::DressSet, T::Top, T::Bottom, T::Lens},
         {T::Top, T::Bottom},
         true,
         false},
        {"a top where no bottom is offered",
         {T::Top, T::Eyebrows},
         {T::Top, T::Eyebrows},
         true,
         true},
        {"no face makeup offered", {T::DressSet, T::Blush}, {T::DressSet}, true, true},
        {"no clothes offered", {T::Lips}, {T::Lips}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, std::vector<Item>>> catalogue;
        // The task's filter and the catalogue are rebuilt together, so both name the same
        // categories.
        world.loader->task.filter_types.clear();
        for (int position : c.offered) {
            catalogue.push_back({position, {Made(100 + position, 0)}});
            world.loader->task.filter_types.push_back(Id(position));
        }
        Catalogue(catalogue);
        ItemController items(world.services, nullptr, nullptr);
        // Wears the item by writing its id directly under the category id, without going through a
        // tap or selection.
        for (int position : c.worn) items.idItemSelected[Id(position)] = 100 + position;
        EXPECT_EQ(items.CheckRequireItem(), c.dressed);
        EXPECT_EQ(items.CheckHaveMakeup(), c.madeUp);
    }
}

TEST_F(CatalogueTest, ALockedOrEmptyCategoryIsNotOffered) {
    world.prefs.SetInt("WIN_COUNTED", 0);
    ItemController items(world.services, nullptr, nullptr);
    // Earrings open at 8 trophies; the Nails category has no items; Wings are VIP under the
    // VIP rules.
    EXPECT_TRUE(items.Offered(T::Lips));
    EXPECT_FALSE(items.Offered(T::Earrings));
    EXPECT_FALSE(items.Offered(34));
    // The same controller now answers differently, so the win count is read at the call and not
    // stored at construction.
    world.prefs.SetInt("WIN_COUNTED", 30);
    EXPECT_TRUE(items.Offered(T::Earrings));
    EXPECT_TRUE(items.Offered(T::Wings));
    world.remote->isSubSolution = true;
    EXPECT_FALSE(items.Offered(T::Wings));
    // Membership alone reopens Wings while the VIP rules stay on.
    world.prefs.SetBool("FULL_VERSION", true);
    EXPECT_TRUE(items.Offered(T::Wings));
}

}  // namespace
}  // namespace glim
