/*
 * Runs a GameController over hand-built item lists and a fake preference store, with probes in
 * place of the lists and the screen, so no scene is loaded. The tests write registers and balances
 * into the preferences or the shared world, call the controller, then read back both the saved
 * keys and the prices in the category lists. A price doubles as a state: 0 is owned, -1 is hired,
 * and anything else here is for sale. Rebuild() has to run between seeding and acting wherever a
 * test stands for a fresh match over the same saves.
 */
#include "match/game_controller.h"

#include <gtest/gtest.h>

#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/match_world.h"
#include "match/type_index.h"

namespace glim {
namespace {

namespace T = TypeIndex;

// Items of the Evening Gala catalogue (topic 2) open at level 0 for model 1.
constexpr int kCashDress = 1011;  // 200 cash
constexpr int kGemDress = 1012;   // 10 gems
constexpr int kCashTop = 1041;    // 200 cash
constexpr int kCashHat = 1533;    // 80 cash, listed under hats and under accessories

// Preferences that remember the order in which keys were written.
struct OrderedPreferences : plat::FakePreferences {
    // The key is noted before the write is passed on, so the vector keeps one entry per call,
    // repeats included. List writes show up here only if they go through SetInt or SetString, and
    // the purchase test relies on that for ITEM_BOUGHT.
    bool SetInt(std::string_view key, int value) override {
        order.emplace_back(key);
        return FakePreferences::SetInt(key, value);
    }
    bool SetString(std::string_view key, std::string_view value) override {
        order.emplace_back(key);
        return FakePreferences::SetString(key, value);
    }
    std::vector<std::string> order;
};

// Each test gets its own preferences and world. The members are declared in the order they depend
// on each other, which matters at teardown because C++ destroys them in reverse.
struct MatchControllerTest : ::testing::Test {
    MatchControllerTest() {
        prefs.SetBool("IS_TUT_DONE", true);
        Rebuild();
    }
    // A new match scene over the same saved state.
    void Rebuild() {
        // The old pair goes before the new one is made, controller first, so two generations never
        // exist at once. The world and the preferences stay, which is what makes this a restart
        // and not a reset.
        games.reset();
        items.reset();
        items = std::make_unique<ItemController>(world.services, nullptr, nullptr);
        items->OSAItem = &dressList;
        items->OSAMakeUp = &makeupList;
        items->screen = &screen;
        games = std::make_unique<GameController>(world.services);
    }
    // Every copy of an item, across the category lists.
    std::vector<int> PricesOf(int id) const {
        // One entry per listing, so an item shown under two categories gives two prices, and an
        // unknown id gives an empty vector. Comparing the whole vector therefore also checks how
        // many lists hold the item.
        std::vector<int> prices;
        for (const auto& [type, list] : items->itemData) {
            for (const Item& item : list) {
                if (item.id == id) prices.push_back(item.price);
            }
        }
        return prices;
    }
    // Shows the category at `position` and returns the index of `id` in it.
    int Show(int position, int id) {
        // ChangeType has to come first, as typeID is read from the controller right after it. On
        // failure the result is -1, which callers cast to size_t, so their at() throws instead of
        // reading a wrong item.
        items->ChangeType(position);
        const auto& list = *items->ItemsOf(items->typeID);
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == id) return static_cast<int>(i);
        }
        ADD_FAILURE() << "item " << id << " is not in category " << position;
        return -1;
    }
    // Negative hours give a time in the past: -1 becomes -3,600,000 ms. The base is the
    // controller's own local clock, so `games` must exist when this is called.
    std::string Hours(double fromNowHours) const {
        return GameController::ConvertDateToString(
            games->LocalNow() +
            std::chrono::milliseconds(static_cast<int64_t>(fromNowHours * 3600 * 1000)));
    }

    // The world is handed the address of these preferences, so they must be declared before it and
    // outlive it.
    OrderedPreferences prefs;
    test::MatchWorld world{21, &prefs};
    test::ScreenProbe screen;
    test::ListProbe dressList, makeupList;
    std::unique_ptr<ItemController> items;
    std::unique_ptr<GameController> games;
};

TEST(HireDates, WrittenZeroPaddedAndReadOnlyInTheExactPattern) {
    using namespace std::chrono;
    const DateTime at = DateTime(sys_days(year(2026) / 3 / 4)) + hours(5) + minutes(6) + seconds(7);
    EXPECT_EQ(GameController::ConvertDateToString(at), "2026-03-04 05-06-07");
    EXPECT_EQ(GameController::ConvertStringToDate("2026-03-04 05-06-07"), at);
    EXPECT_EQ(GameController::ConvertStringToDate("2026-12-31 23-59-59"),
              DateTime(sys_days(year(2026) / 12 / 31)) + hours(23) + minutes(59) + seconds(59));
    // Each text breaks the pattern in one way: a missing zero, a wrong separator, a day February
    // lacks, hour 24, minute 60, a trailing space. Accepting any of them would turn a damaged
    // register into a hire with an arbitrary end.
    for (const char* bad : {"", "2026-3-04 05-06-07", "2026-03-04 05:06:07", "2026-02-30 00-00-00",
                            "2026-03-04 24-00-00", "2026-03-04 05-60-00", "2026-03-04 05-06-07 ",
                            "abcd-ef-gh ij-kl-mn", "2026-03-04T05-06-07"}) {
        EXPECT_FALSE(GameController::ConvertStringToDate(bad).has_value()) << '"' << bad << '"';
    }
}

TEST_F(MatchControllerTest, RegistersSetThePriceStatesAtEveryStart) {
    struct Case {
        const char* name;
        std::vector<int> bought;
        std::vector<int> hireIds;
        std::vector<std::string> hireTimes;  // hours from now, or a literal text
        std::vector<int> oldPrices;
        int id;
        int price;                    // the item's price afterwards, in every list
        std::vector<int> hiresAfter;  // HIRE_ID afterwards
    };
    // These two are markers, swapped below for real times two hours ahead and one hour back. Any
    // other text, such as "yesterday", goes into the register as it stands.
    const std::string soon = "+2", past = "-1";
    const Case cases[] = {
        {"bought", {kCashDress}, {}, {}, {}, kCashDress, 0, {}},
        {"hired and running", {}, {kCashHat}, {soon}, {80}, kCashHat, -1, {kCashHat}},
        {"hire over while away", {}, {kCashHat}, {past}, {80}, kCashHat, 80, {}},
        {"second hire moves to the front",
         {},
         {kCashDress, kCashHat},
         {past, soon},
         {200, 80},
         kCashHat,
         -1,
         {kCashHat}},
        {"unreadable expiry drops the hire", {}, {kCashHat}, {"yesterday"}, {80}, kCashHat, 80, {}},
        {"bought and hired stays owned", {kCashHat}, {kCashHat}, {past}, {80}, kCashHat, 0, {}},
        {"bought and hired, hire running",
         {kCashHat},
         {kCashHat},
         {soon},
         {80},
         kCashHat,
         0,
         {kCashHat}},
        {"damaged register cut to the shortest",
         {},
         {kCashDress, kCashHat},
         {soon},
         {200, 80},
         kCashHat,
         80,
         {kCashDress}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preferences live on from row to row, so every row overwrites all four registers,
        // with empty lists where it has nothing.
        prefs.SetIntList("ITEM_BOUGHT", c.bought);
        std::vector<std::string> times;
        for (const std::string& t : c.hireTimes) {
            times.push_back(t == soon ? Hours(2) : t == past ? Hours(-1) : t);
        }
        // The three hire lists are parallel: index n of each describes the same hire. The last row
        // breaks this on purpose with two ids, one time and two prices. It is cut to one entry, so
        // the dress stays hired and the hat is back at 80.
        prefs.SetIntList("HIRE_ID", c.hireIds);
        prefs.SetStringList("HIRE_TIME", times);
        prefs.SetIntList("OLD_PRICE", c.oldPrices);
        Rebuild();
        games->RestoreRegisters();
        // When an item is both bought and hired, ownership wins: the expired hire must not put the
        // old price of 80 back over the 0.
        for (int price : PricesOf(c.id)) EXPECT_EQ(price, c.price);
        EXPECT_EQ(prefs.GetIntList("HIRE_ID"), c.hiresAfter);
        // The three lists always agree.
        EXPECT_EQ(prefs.GetStringList("HIRE_TIME").size(), c.hiresAfter.size());
        EXPECT_EQ(prefs.GetIntList("OLD_PRICE").size(), c.hiresAfter.size());
    }
}

TEST_F(MatchControllerTest, APurchaseIsBookedBeforeTheBalanceAndOnlyOnce) {
    world.game->softCurrencyChanged(1000);
    world.game->hardCurrencyChanged(15);
    const int dress = Show(T::DressSet, kCashDress);
    // A copy of the list entry, so the checks on the stored price further down go back to the
    // lists through PricesOf().
    Item item = items->ItemsOf(items->typeID)->at(static_cast<size_t>(dress));
    prefs.order.clear();
    games->BuyItem(dress, item, "clothes", "1");
    games->BuyItem(dress, item, "clothes", "1");  // a double tap
    EXPECT_EQ(prefs.GetIntList("ITEM_BOUGHT"), std::vector<int>{kCashDress});
    // One charge: 1000 - 200 = 800. Booking the second tap as well would leave 600 and a purchase
    // count of 2.
    EXPECT_EQ(prefs.GetInt("SOFT_CURRENCY_VALUE"), 800);
    EXPECT_EQ(prefs.GetInt("BUY_XXX_ITEM_SOFT_CURRENCY"), 1);
    // The first write of each key is compared. With the item booked first, a stop between the two
    // writes leaves the player owning it unpaid, not charged with nothing to show for it. If
    // ITEM_BOUGHT was not recorded at all, find returns end() and the check fails.
    const auto bought = std::find(prefs.order.begin(), prefs.order.end(), "ITEM_BOUGHT");
    const auto paid = std::find(prefs.order.begin(), prefs.order.end(), "SOFT_CURRENCY_VALUE");
    EXPECT_LT(bought, paid);
    EXPECT_EQ(PricesOf(kCashDress), std::vector<int>{0});
    EXPECT_EQ(world.game->currentItemID, std::to_string(kCashDress));

    // Gems: too few buys nothing; enough lowers the hard currency.
    const int gem = Show(T::DressSet, kGemDress);
    Item gemItem = items->ItemsOf(items->typeID)->at(static_cast<size_t>(gem));
    // The call sets the balance and does not add to it. With 9 gems the price of 10 is out of
    // reach; with 15 the purchase leaves 5.
    world.game->hardCurrencyChanged(9);
    games->BuyItem(gem, gemItem, "clothes", "2");
    EXPECT_EQ(PricesOf(kGemDress), std::vector<int>{10});
    world.game->hardCurrencyChanged(15);
    games->BuyItem(gem, gemItem, "clothes", "2");
    EXPECT_EQ(prefs.GetInt("HARD_CURRENCY_VALUE"), 5);
    EXPECT_EQ(prefs.GetInt("BUY_XXX_ITEM_HARD_CURRENCY"), 1);
    EXPECT_EQ(prefs.GetIntList("ITEM_BOUGHT"), (std::vector<int>{kCashDress, kGemDress}));
}

TEST_F(MatchControllerTest, BuyingAnAccessoryRedrawsTheCellOfItsChildCategory) {
    world.game->softCurrencyChanged(1000);
    const int hat = Show(T::Accessory, kCashHat);
    // The hat is bought from the accessory list, but the redraw has to name the hats' own
    // category, so that id is looked up separately.
    const int hatCategory = world.TypeAt(T::Hat).id;
    dressList.remembered = {hatCategory};
    // Locked beforehand so that the check below can see the purchase itself release the submit.
    screen.submitLocked = true;
    games->BuyItem(hat, items->ItemsOf(items->typeID)->at(static_cast<size_t>(hat)), "clothes",
                   "1");
    EXPECT_EQ(dressList.redrawn, std::vector<int>{hatCategory});
    EXPECT_FALSE(screen.submitLocked);
    // The hat list's copy of the item is owned too.
    EXPECT_EQ(PricesOf(kCashHat), (std::vector<int>{0, 0}));
}

TEST_F(MatchControllerTest, AHireTakesItsItemWhenTheAdvertStartsAndOnlyARewardHiresIt) {
    world.StartAdverts();
    plat::AdMediationListener* network = nullptr;
    // Plays the network's side of one advert: opened, perhaps rewarded, closed. The listener is
    // read at each call, and the ASSERT inside leaves just this lambda, not the whole test.
    auto finish = [&](bool rewarded) {
        network = world.ads.listener;
        ASSERT_NE(network, nullptr);
        const plat::AdInfo info = plat::FakeAdMediation::Info(plat::kAdUnitRewardedVideo);
        network->OnRewardedOpened(info);
        if (rewarded) network->OnRewardedRewarded("Normal_Hire_Item", info);
        network->OnRewardedClosed(info);
    };
    // Despite its name, currentID takes the index within the shown list, which is what Show()
    // returns.
    items->currentID = Show(T::Top, kCashTop);

    // Closed before its reward: nothing.
    games->WatchAds("clothes");
    finish(false);
    EXPECT_TRUE(prefs.GetIntList("HIRE_ID").empty());

    // Rewarded: hired for hireTime hours at the price it had.
    games->WatchAds("clothes");
    // Moving the index away shows that the item was taken when WatchAds was called. A controller
    // that looked at currentID on the reward would hire whatever is at index 0.
    items->currentID = 0;  // the popup moved on while the advert played
    finish(true);
    EXPECT_EQ(prefs.GetIntList("HIRE_ID"), std::vector<int>{kCashTop});
    EXPECT_EQ(prefs.GetIntList("OLD_PRICE"), std::vector<int>{200});
    // Expiry times are compared as text to the second, so the local time must not move on between
    // the reward and this line.
    EXPECT_EQ(prefs.GetStringList("HIRE_TIME"),
              std::vector<std::string>{Hours(world.remote->hireTime)});
    EXPECT_EQ(PricesOf(kCashTop), std::vector<int>{-1});
    EXPECT_EQ(prefs.GetInt("BUY_XXX_ITEM_AD"), 1);
    // Both adverts count as shown, the one closed early as well as the rewarded one.
    EXPECT_EQ(world.ads.rewarded_shows,
              (std::vector<std::string>{"Normal_Hire_Item", "Normal_Hire_Item"}));
    const auto hired = std::find_if(world.analytics.events.begin(), world.analytics.events.end(),
                                    [](const auto& e) { return e.name == "normal_buy_item_ad"; });
    ASSERT_NE(hired, world.analytics.events.end());
    EXPECT_EQ(std::get<std::string>(*hired->Param("item")), std::to_string(kCashTop));
    EXPECT_EQ(std::get<std::string>(*hired->Param("topic_value")), world.loader->topic.name);

    // An item bought while its advert played is not hired as well.
    world.game->softCurrencyChanged(1000);
    const int dress = Show(T::DressSet, kCashDress);
    items->currentID = dress;
    games->WatchAds("clothes");
    // The purchase lands between the start of the advert and its reward. The reward must then add
    // neither a register entry nor to the advert counter, which stays at 1 from the hire above.
    games->BuyItem(dress, items->ItemsOf(items->typeID)->at(static_cast<size_t>(dress)), "clothes",
                   "1");
    finish(true);
    EXPECT_EQ(prefs.GetIntList("HIRE_ID"), std::vector<int>{kCashTop});
    EXPECT_EQ(prefs.GetInt("BUY_XXX_ITEM_AD"), 1);
}

TEST_F(MatchControllerTest, WithoutAnAdvertAHireDoesNothing) {
    world.StartAdverts()->node()->SetActive(true);
    world.ads.rewarded_available = false;
    items->currentID = Show(T::Top, kCashTop);
    games->WatchAds("makeup");
    EXPECT_TRUE(prefs.GetIntList("HIRE_ID").empty());
    EXPECT_EQ(PricesOf(kCashTop), std::vector<int>{200});
    // The kind of item is noted even when no advert can be shown, and it comes from the argument:
    // the list on screen is tops, yet "makeup" is stored.
    EXPECT_EQ(games->currentTypeItemHire, "makeup");
    EXPECT_TRUE(world.ads.rewarded_shows.empty());
}

TEST_F(MatchControllerTest, ThePrizeComesFromADailyMissionOnceThenFromTheLevelRow) {
    prefs.SetInt("isSpecialPlay", 1);
    prefs.SetInt("SpecialRewardValue", 77);
    prefs.SetString("SpecialRewardType", "HARD");
    games->FixPrize();
    EXPECT_TRUE(games->isSpecialPlay);
    EXPECT_EQ(games->rewardValue, 77);
    EXPECT_EQ(games->rewardType, "HARD");
    // The mission's keys are used up by the first read. If they stayed, the next match would pay
    // the special prize again.
    for (const char* key : {"isSpecialPlay", "SpecialRewardValue", "SpecialRewardType"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
    Rebuild();
    games->FixPrize();
    const LevelTask& row = world.remote->groupLevelTask.at(world.loader->task.group_level_id);
    EXPECT_FALSE(games->isSpecialPlay);
    EXPECT_EQ(games->rewardValue, row.reward);
    EXPECT_EQ(games->rewardType, row.currency == 1 ? "SOFT" : "HARD");
    // A row the data lacks pays nothing (logged).
    world.loader->task.group_level_id = 999;
    games->FixPrize();
    EXPECT_EQ(games->rewardValue, 0);
}

TEST_F(MatchControllerTest, TheVerdictMovesTheCountersOnceAndSendsItsMilestones) {
    struct Case {
        const char* name;
        bool win;
        int winsBefore, rowBefore, rowValue;
        int winsAfter, rowAfter;
        std::vector<std::string> analytics;  // events logged
    };
    // The row counter moves only while it is below its goal. With a goal of 3, a win takes 1 to 2
    // but leaves 3 at 3, and a goal of 0 keeps it at 0. A loss clears 2 but keeps a finished 3, so
    // a goal once reached is not lost.
    const Case cases[] = {
        {"first win", true, 0, 0, 3, 1, 1, {"pass_lv1"}},
        {"win to 8: no analytics milestone", true, 7, 3, 3, 8, 3, {}},
        {"win to 4: no milestone", true, 3, 1, 3, 4, 2, {}},
        {"win to 20", true, 19, 0, 0, 20, 0, {"pass_lv20"}},
        {"loss resets the row below its goal", false, 5, 2, 3, 5, 0, {"normal_lose_match"}},
        {"loss keeps a finished row", false, 5, 3, 3, 5, 3, {"normal_lose_match"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.SetInt("WIN_COUNTED", c.winsBefore);
        prefs.SetInt("WIN_XXX_MATCHES_IN_A_ROW", c.rowBefore);
        prefs.SetInt("WIN_MATCH_ROW_VALUE", c.rowValue);
        prefs.SetInt("WIN_XXX_MATCHES", 0);
        prefs.SetInt("COMPLETE_XXX_MATCHES", 0);
        prefs.SetBool("FIRST_WIN", true);
        world.analytics.events.clear();
        // Both probability hooks feed one counter, so a verdict must call exactly one of them;
        // which one is not told apart. They capture this row's counter by reference and are
        // therefore assigned anew in every row.
        int probabilityCalls = 0;
        MatchHooks::Get().resetWinProbability = [&] { ++probabilityCalls; };
        MatchHooks::Get().addMoreWinProbability = [&] { ++probabilityCalls; };
        // A controller books a single verdict, so each row needs a new one.
        Rebuild();
        games->Winner(c.win);
        games->Winner(c.win);  // booked once
        EXPECT_EQ(prefs.GetInt("WIN_COUNTED"), c.winsAfter);
        EXPECT_EQ(prefs.GetInt("WIN_XXX_MATCHES_IN_A_ROW"), c.rowAfter);
        EXPECT_EQ(prefs.GetInt("WIN_XXX_MATCHES"), c.win ? 1 : 0);
        EXPECT_EQ(prefs.GetInt("COMPLETE_XXX_MATCHES"), 1);
        // A win, whichever, brings the widgets waiting for the first one.
        EXPECT_EQ(prefs.GetBool("FIRST_WIN", true), !c.win);
        EXPECT_EQ(probabilityCalls, 1);
        if (c.win) {
            // The default of -1 tells a stored 0 from a missing key. Losses are left out because
            // the key may still hold the value of an earlier row's win.
            EXPECT_EQ(prefs.GetInt("PREVIOUS_MATCH", -1), 0);
        }
        std::vector<std::string> logged;
        for (const auto& e : world.analytics.events) logged.push_back(e.name);
        // The whole list is compared, so an unexpected extra event fails a row just as a missing
        // one does.
        EXPECT_EQ(logged, c.analytics);
    }
}

}  // namespace
}  // namespace glim
