// The match scene as the game loads it ("GamePlay" from its layouts), driven by taps and time:
// the opening, the buy popup, the submit's checks and its single grading, the waiting
// countdown, the back key, the cell looks, the hire countdown, the tab gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "competition/score_controller.h"
#include "competition/verdict_hooks.h"
#include "engine/button.h"
#include "engine/golden_picture.h"
#include "engine/image.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/scroll_list.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/item_scroll_view.h"
#include "match/match_hooks.h"
#include "match/match_world.h"
#include "match/type_index.h"
#include "match/ui_controller.h"

namespace glim {
namespace {

namespace T = TypeIndex;

// Sets up a player past the tutorial with 30 wins, enough for the trophy counts that the tab texts
// ask for. The scene is not entered here: a test first changes preferences, prices or switches,
// then calls Open(), so that the match starts with them. ui() and items() go through the scene's
// instances and are valid only after that.
struct GameplayTest : ::testing::Test {
    GameplayTest() {
        world.prefs.SetBool("IS_TUT_DONE", true);
        world.prefs.SetInt("WIN_COUNTED", 30);
        world.StartAdverts();
    }
    // Every item of the topic at one price (0: owned).
    void PriceEverything(int price, const char* unit = "1") {
        // This writes to the loader's data, so it is normally called before Open(). VIP marks are
        // cleared too, as they would bring up the membership offer in place of the state under
        // test.
        for (ItemType& type : world.loader->itemData.types) {
            for (Item& item : type.items) {
                item.price = price;
                item.price_unit = unit;
                item.vip = 0;
            }
        }
    }
    // Enters the match and waits for its opening to end, the task card closed.
    void Open() {
        world.EnterMatch();
        // Touches are still blocked 1.4 s after entering and free by 2.6 s, so an earlier tap on
        // the card would be lost.
        world.Pass(2.6);
        world.Tap("btnCloseTask");
        world.Pass(0.3);
    }
    // The first cells of the list: 0 owned, 1 for sale in cash, 2 for sale in gems, 3 hired
    // (2 h 5 min left), 4 VIP; the last one is the placeholder.
    void ShowEveryCellState() {
        Open();
        // A reference, so the edits below change the controller's own items and not a copy.
        std::vector<Item>& list = *items().ItemsOf(items().typeID);
        // In a helper, ASSERT returns from the helper alone; the calling test would carry on.
        ASSERT_GE(list.size(), 5u);
        world.remote->isSubSolution = true;
        list[0].price = 0;
        list[1].price = 120, list[1].price_unit = "1";
        list[2].price = 9, list[2].price_unit = "2";
        list[3].price = -1;
        list[4].vip = 1, list[4].price = 50;
        // Sets the mark for all five cells, because the catalogue may have VIP items among the
        // first four.
        for (size_t i = 0; i < 5; ++i) list[i].vip = i == 4 ? 1 : 0;
        // The three hire registers are parallel lists, so the id, the end time and the old price
        // must all be set for the one hire.
        GameController::instance->saveHireID = {list[3].id};
        // (2 * 60 + 5) * 60 + 30 = 7530 s. The 30 s to spare keep the whole minutes at 125, shown
        // as 02:05, while the scene runs on for a moment.
        GameController::instance->saveHireTime = {GameController::ConvertDateToString(
            GameController::instance->LocalNow() + std::chrono::seconds((2 * 60 + 5) * 60 + 30))};
        GameController::instance->saveOldPrice = {80};
        // The items were changed directly, so the list has to be filled again before its cells
        // show it.
        ui().dressList()->RetrieveDataAndUpdate();
        world.Pass(0.1);
    }
    UIController& ui() { return *UIController::instance; }
    // The dress-up tab of a category position, or null.
    TypeController* DressTab(int position) {
        // The tab list owns what is returned; the pointer is good as long as the scene keeps its
        // tabs.
        for (auto& tab : ui().typeButton) {
            if (tab->typeIndex == position) return tab.get();
        }
        return nullptr;
    }
    ItemController& items() { return *ItemController::instance; }
    void Back() {
        // The press is followed by a short stretch of frames, so that the scene has handled the
        // key before a test looks at the result.
        world.engine.input().PressBack();
        world.Pass(0.05);
    }

    test::MatchWorld world;
};

TEST_F(GameplayTest, TheOpeningShowsTheTaskAndOpensTheListAfterItsWait) {
    const int row = world.loader->task.group_level_id;
    world.EnterMatch();
    EXPECT_TRUE(world.engine.input().touchBlocked());
    EXPECT_EQ(world.prefs.GetInt("NUMBER_MATCH_PLAYED_COUNT"), 1);
    EXPECT_EQ(world.game->currentTopic, world.loader->topic.name);
    // The first tab is chosen at once; the list and the card wait for the model to appear.
    ASSERT_FALSE(ui().typeButton.empty());
    EXPECT_EQ(ui().typeButton.front()->status, STATUS_TYPE::selected);
    EXPECT_EQ(items().typeIndex, ui().typeButton.front()->typeIndex);
    world.Pass(1.4);
    EXPECT_TRUE(world.engine.input().touchBlocked());
    // The list panel waits at x = 200 and stands at -150 once the opening is over. Checking both
    // positions shows that it moved after the wait and was not in place from the start.
    EXPECT_FLOAT_EQ(world.Find("listPanel")->anchoredPosition().x, 200.0f);
    world.Pass(1.2);
    EXPECT_FALSE(world.engine.input().touchBlocked());
    EXPECT_FLOAT_EQ(world.Find("listPanel")->anchoredPosition().x, -150.0f);
    EXPECT_TRUE(world.Shown("popupTask"));
    EXPECT_EQ(world.TextOf("taskDescription"), world.loader->task.description.en);
    EXPECT_TRUE(world.Shown("infoButton"));
    EXPECT_EQ(ui().previewState, 1);
    EXPECT_EQ(GameController::instance->rewardValue, world.remote->groupLevelTask.at(row).reward);
    // The list holds the category's items and the locked placeholder.
    auto* list = world.Find("itemList")->GetComponent<eng::ScrollList>();
    // The extra cell is the locked placeholder, so the last index of the list has no item behind
    // it.
    EXPECT_EQ(list->count(), static_cast<int>(items().ItemsOf(items().typeID)->size()) + 1);
}

TEST_F(GameplayTest, SubmitAsksForWhatIsMissingThenGradesOnceAndCountsDown) {
    // With everything owned, a tap puts the item on at once and no buy popup gets between the
    // steps of the submit.
    PriceEverything(0);
    int gradings = 0;
    Open();
    // In place of the scene's grading show.
    MatchHooks::Get().startGrading = [&] { ++gradings; };
    // The checks run in a fixed order: nothing worn brings the notice, clothes without makeup
    // bring the makeup popup, and with both the confirmation appears. Each popup is closed before
    // the next step, as it would otherwise cover the button.
    world.Tap("submitButton");
    EXPECT_TRUE(world.Shown("noticePopup"));
    world.Tap("btnCloseNotice");
    world.Pass(0.3);
    world.Tap("itemList/Content/item0");
    world.Tap("submitButton");
    EXPECT_TRUE(world.Shown("notHaveMakeupPopup"));
    world.Tap("btnCloseNoMakeup");
    world.Pass(0.3);

    world.Tap("makeupButton");
    world.Pass(0.6);
    EXPECT_EQ(ui().state_gameplay, STATE_GAMEPLAY::Makeup);
    EXPECT_TRUE(world.Shown("makeupPanel"));
    world.Pass(0.3);
    world.Tap("makeupList/Content/item0");
    world.Tap("makeupBackButton");
    world.Pass(0.6);
    EXPECT_EQ(ui().state_gameplay, STATE_GAMEPLAY::DressUp);
    EXPECT_FALSE(world.Shown("makeupPanel"));

    world.Tap("submitButton");
    world.Pass(0.45);
    ASSERT_TRUE(world.Shown("confirmSubmitPanel"));
    world.Tap("btnConfirmSubmit");
    // Called directly, since the first confirm has already moved the screen to the Submit state.
    // The single items_submitted event below shows that the second call was ignored.
    GameController::instance->Submit();  // a second confirm
    EXPECT_EQ(ui().state_gameplay, STATE_GAMEPLAY::Submit);
    EXPECT_TRUE(ScoreController::instance->graded());
    int reports = 0;
    for (const auto& e : world.analytics.events) reports += e.name == "items_submitted" ? 1 : 0;
    EXPECT_EQ(reports, 1);

    // The cards, then the waiting countdown of two or three seconds, then the grading show.
    world.Pass(1.1);
    ASSERT_TRUE(world.Shown("waittingPanel"));
    const std::string first = world.TextOf("txtWaiting");
    EXPECT_TRUE(first == "0:02" || first == "0:03") << first;
    EXPECT_TRUE(world.Shown("infoCardPlayer"));
    // Waits for as long as the text says plus a small margin: 3.05 s from "0:03", 2.05 s from
    // "0:02". The clock then reads 0:00 with no grading yet, and the grading follows within about
    // one more second.
    world.Pass(first == "0:03" ? 3.05 : 2.05);
    EXPECT_EQ(world.TextOf("txtWaiting"), "0:00");
    EXPECT_EQ(gradings, 0);
    world.Pass(1.05);
    EXPECT_EQ(gradings, 1);
}

TEST_F(GameplayTest, TheBuyPopupOffersWhatTheSwitchesAndTheBalanceAllow) {
    struct Case {
        const char* name;
        const char* unit;
        int price;
        int rent;
        bool advert;
        std::string text;
        bool hireShown, hireDisabledShown;
        float buyX;
    };
    // buyX is where the cash button stands: at 90 it shares the row with a hire button, live or
    // disabled, and at 0 it has the row to itself. The gem row's value is not checked, because the
    // cash button plays no part there.
    const Case cases[] = {
        {"cash, hire by advert", "1", 200, 1, true, "This item costs 200 cash", true, false, 90},
        {"cash, no advert ready", "1", 200, 1, false, "This item costs 200 cash", false, true, 90},
        {"cash, hiring switched off", "1", 200, 0, true, "This item costs 200 cash", false, false,
         0},
        {"gems", "2", 8, 1, true, "This item costs 8 gems.", false, false, 0},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches change while the match is open, so the popup has to read them each time it
        // is shown.
        world.remote->enable_rent_item_by_reward = c.rent;
        world.ads.rewarded_available = c.advert;
        // A copy of the first item is priced, which leaves the list untouched from row to row.
        Item item = items().ItemsOf(items().typeID)->front();
        item.price = c.price;
        item.price_unit = c.unit;
        ui().ShowComfirmBuyPopup(0, item);
        world.Pass(0.6);
        EXPECT_EQ(world.TextOf("buyText"), c.text);
        EXPECT_EQ(world.Shown("buyHireButton"), c.hireShown);
        EXPECT_EQ(world.Shown("buyHireDisabled"), c.hireDisabledShown);
        // The hire text is checked in all three cash rows, even in the one where hiring is off and
        // neither hire button shows.
        if (std::string(c.unit) == "1") {
            EXPECT_EQ(world.TextOf("buyHireText"), "Use For 12 Hours");
            EXPECT_FLOAT_EQ(world.Find("buyCashButton")->anchoredPosition().x, c.buyX);
            EXPECT_FLOAT_EQ(world.Find("buyCashButton")->anchoredPosition().y,
                            world.Find("buyHireButton")->anchoredPosition().y);
        }
        // The submit button gives way while the popup is open and must come back when it closes;
        // otherwise the match could not be finished.
        EXPECT_FALSE(world.Shown("submitButton"));
        ui().CloseComfirmAdsBuyPopup();
        world.Pass(0.6);
        EXPECT_FALSE(world.Shown("popupComfirm"));
        EXPECT_TRUE(world.Shown("submitButton"));
    }
}

TEST_F(GameplayTest, TooLittleMoneyOpensTheStoreAndEnoughBuysFromThePopup) {
    PriceEverything(300);
    std::vector<int> freeCash, shop;
    MatchHooks::Get().showFreeCash = [&](int source) { freeCash.push_back(source); };
    MatchHooks::Get().showShop = [&](int placement) { shop.push_back(placement); };
    // 100 is less than the price of 300, so the first tap on the buy button has to be refused.
    world.game->softCurrencyChanged(100);
    Open();
    world.Tap("itemList/Content/item0");
    world.Pass(0.6);
    ASSERT_TRUE(world.Shown("popupComfirm"));
    EXPECT_TRUE(ui().Widget("lockMark")->activeSelf());
    EXPECT_EQ(world.TextOf("lockText"), "You need to purchase the item to proceed!");
    world.Tap("buyCashButton");
    EXPECT_EQ(freeCash, std::vector<int>{0});
    // A refusal leaves the popup open, so the player can pay from it once the balance is enough.
    EXPECT_TRUE(ui().isShowComfirmBuyPopup);
    EXPECT_TRUE(world.prefs.GetIntList("ITEM_BOUGHT").empty());

    world.game->softCurrencyChanged(1000);
    // The same popup now sells: 1000 - 300 = 700, and the submit lock goes with it.
    world.Tap("buyCashButton");
    const int id = items().ItemsOf(items().typeID)->front().id;
    EXPECT_EQ(world.prefs.GetIntList("ITEM_BOUGHT"), std::vector<int>{id});
    EXPECT_EQ(world.prefs.GetInt("SOFT_CURRENCY_VALUE"), 700);
    EXPECT_FALSE(ui().isShowComfirmBuyPopup);
    EXPECT_FALSE(ui().Widget("lockMark")->activeSelf());
    const auto bought =
        std::find_if(world.analytics.events.begin(), world.analytics.events.end(),
                     [](const auto& e) { return e.name == "normal_buy_item_cash"; });
    // Stops the test before the line below reads through an end iterator.
    ASSERT_NE(bought, world.analytics.events.end());
    EXPECT_EQ(std::get<std::string>(*bought->Param("item")), std::to_string(id));

    // Gems short: the shop opens on its item placement.
    PriceEverything(30, "2");
    world.game->hardCurrencyChanged(5);
    // The popup gets its own copy with the gem price written in, so this part does not depend on
    // whether the open match has taken up the new prices.
    Item gem = items().ItemsOf(items().typeID)->at(1);
    gem.price = 30;
    gem.price_unit = "2";
    ui().ShowComfirmBuyPopup(1, gem);
    world.Pass(0.6);
    world.Tap("buyGemButton");
    EXPECT_EQ(shop, std::vector<int>{UIController::kBuyItemGem});
}

TEST_F(GameplayTest, TheMakeupBuyPopupSellsForCashOrGemsAndReportsAsItsListDoes) {
    // Everything is owned at first, so just the two makeup items priced below can open the popup.
    PriceEverything(0);
    std::vector<int> freeCash, shop;
    MatchHooks::Get().showFreeCash = [&](int source) { freeCash.push_back(source); };
    MatchHooks::Get().showShop = [&](int placement) { shop.push_back(placement); };
    world.remote->enable_rent_item_by_reward = 1;
    // The attribution events counted further down depend on this switch.
    world.remote->sendAttributionEvent = true;
    Open();
    world.Tap("makeupButton");
    world.Pass(0.7);
    ASSERT_EQ(ui().state_gameplay, STATE_GAMEPLAY::Makeup);
    // Holds the category shown after the change to makeup. It is a reference, so the prices set
    // here are the ones the makeup cells and the popup work with.
    std::vector<Item>& list = *items().ItemsOf(items().typeID);
    ASSERT_GE(list.size(), 2u);
    list[0].price = 300, list[0].price_unit = "1";
    list[1].price = 20, list[1].price_unit = "2";
    // The ids are kept because each row looks up its item in the saves and events by id.
    const int cashId = list[0].id, gemId = list[1].id;
    items().OSAMakeUp->RetrieveDataAndUpdate();
    world.Pass(0.3);
    // Counts the attribution events that carry this item. Ids are sent as text, hence the
    // conversion before comparing.
    auto attributed = [this](int id) {
        int n = 0;
        for (const auto& e : world.attribution.events) {
            for (const auto& [name, value] : e.partner_params)
                n += name == "item" && value == std::to_string(id) ? 1 : 0;
        }
        return n;
    };
    auto logged = [this](const std::string& name) {
        return std::count_if(world.analytics.events.begin(), world.analytics.events.end(),
                             [&](const auto& e) { return e.name == name; });
    };

    struct Case {
        const char* name;
        int cell;
        bool cash;
        int balance;
        bool bought;
    };
    // The rows build on each other in pairs: a refusal, then a purchase of the same cell. Cash
    // goes from 1000 to 700 and gems from 50 to 30, the balances checked after the loop.
    const Case cases[] = {
        {"too little cash: the free-cash popup", 0, true, 100, false},
        {"enough cash", 0, true, 1000, true},
        {"too few gems: the shop on its item placement", 1, false, 5, false},
        {"enough gems", 1, false, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = c.cash ? cashId : gemId;
        c.cash ? world.game->softCurrencyChanged(c.balance)
               : world.game->hardCurrencyChanged(c.balance);
        // After a refusal the popup is still open, so the next row goes straight to its button.
        // Only the first row of each pair has to tap the cell.
        if (!world.Shown("popupAds")) {
            world.Tap("makeupList/Content/item" + std::to_string(c.cell));
            world.Pass(0.6);
        }
        ASSERT_TRUE(world.Shown("popupAds"));
        // Tried on, the submit locked until it is paid.
        EXPECT_EQ(items().idItemSelected.at(items().typeID), id);
        EXPECT_TRUE(ui().Widget("lockMark")->activeSelf());
        EXPECT_EQ(world.Shown("objItemSoft"), c.cash);
        EXPECT_EQ(world.Shown("objItemHard"), !c.cash);
        if (c.cash) {
            EXPECT_EQ(world.TextOf("hireText"), "Use For 12 Hours");
            EXPECT_EQ(world.TextOf("priceBuyText"), "300");
            EXPECT_TRUE(world.Shown("buttonHire"));
            EXPECT_FLOAT_EQ(world.Find("buttonBuy")->anchoredPosition().x, 110.0f);
        } else {
            EXPECT_EQ(world.TextOf("priceBuyTextHard"), "20");
        }
        world.Tap(c.cash ? "buttonBuy" : "buttonBuyHard");
        // A bought makeup is put on again half a second later.
        world.Pass(0.6);
        const std::vector<int> owned = world.prefs.GetIntList("ITEM_BOUGHT");
        // Counting, not just finding, the id also catches an item that was booked twice.
        EXPECT_EQ(std::count(owned.begin(), owned.end(), id), c.bought ? 1 : 0);
        EXPECT_EQ(world.Shown("popupAds"), !c.bought);
        // Only a gem purchase is logged to analytics; either is sent to attribution.
        EXPECT_EQ(attributed(id), c.bought ? 1 : 0);
        // On a refusal the item's id is already noted in the game state, before any money has
        // changed hands.
        if (!c.bought) {
            EXPECT_EQ(world.game->currentItemID, std::to_string(id));
        }
    }
    EXPECT_EQ(freeCash, std::vector<int>{0});
    EXPECT_EQ(shop, std::vector<int>{UIController::kBuyItemGem});
    EXPECT_EQ(world.prefs.GetInt("SOFT_CURRENCY_VALUE"), 700);
    EXPECT_EQ(world.prefs.GetInt("HARD_CURRENCY_VALUE"), 30);
    // The dress-up popup does log normal_buy_item_cash, so this zero is a rule of the makeup popup
    // alone: its cash sales reach attribution but not analytics.
    EXPECT_EQ(logged("normal_buy_item_cash"), 0);
    EXPECT_EQ(logged("normal_buy_item_gem"), 1);
    EXPECT_FALSE(ui().Widget("lockMark")->activeSelf());
}

// The key has several meanings, taken in turn here: it asks before leaving from dress-up, does
// nothing over the open question, goes back one step from makeup, and is ignored during the
// tutorial.
TEST_F(GameplayTest, TheBackKeyLeavesMakeupOrAsksToLeaveOnlyAfterTheTutorial) {
    Open();
    Back();
    EXPECT_TRUE(world.Shown("comfirmBackPopup"));
    // With the popup up the key is the popup's.
    Back();
    EXPECT_TRUE(world.Shown("comfirmBackPopup"));
    world.Tap("btnStayMatch");
    world.Pass(0.3);
    EXPECT_FALSE(world.Shown("comfirmBackPopup"));

    world.Tap("makeupButton");
    world.Pass(0.7);
    ASSERT_EQ(ui().state_gameplay, STATE_GAMEPLAY::Makeup);
    Back();
    world.Pass(0.6);
    EXPECT_EQ(ui().state_gameplay, STATE_GAMEPLAY::DressUp);
    EXPECT_FALSE(world.Shown("comfirmBackPopup"));

    // The flag is changed with the match already open, so the key has to read it when pressed and
    // not once at the start.
    world.prefs.SetBool("IS_TUT_DONE", false);
    Back();
    EXPECT_FALSE(world.Shown("comfirmBackPopup"));
}

TEST_F(GameplayTest, EachCellShowsTheStateOfItsItem) {
    ShowEveryCellState();
    struct Case {
        int cell;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // Both lists matter, since a cell can carry marks left from another state. The VIP item has a
    // price of 50 but hides it behind its icon, while the hired one keeps its price group and adds
    // the time left.
    const Case cases[] = {
        {0, {"tick"}, {"priceGroup", "lock", "vipIcon", "hire"}},
        {1,
         {"priceGroup", "priceGroup/price", "priceGroup/cashIcon"},
         {"priceGroup/gemIcon", "tick", "lock", "purchase"}},
        {2, {"priceGroup", "priceGroup/gemIcon"}, {"priceGroup/cashIcon", "tick"}},
        {3, {"priceGroup", "hire"}, {"vipIcon", "lock", "tick"}},
        {4, {"vipIcon"}, {"priceGroup", "lock", "tick"}},
    };
    for (const Case& c : cases) {
        const std::string cell = "itemList/Content/item" + std::to_string(c.cell) + "/";
        for (const std::string& n : c.shown) EXPECT_TRUE(world.Shown(cell + n)) << cell << n;
        for (const std::string& n : c.hidden) EXPECT_FALSE(world.Shown(cell + n)) << cell << n;
    }
    EXPECT_EQ(world.TextOf("itemList/Content/item1/priceGroup/price"), "120");
    // Hours and minutes, with the seconds dropped: 7530 s less the moment that has passed is 125
    // whole minutes.
    EXPECT_EQ(world.TextOf("itemList/Content/item3/hire/hireTime"), "02:05");
    // A selected item for sale shows the buy look.
    world.Tap("itemList/Content/item1");
    world.Pass(0.1);
    // The buy look replaces the price, so the two must not show together.
    EXPECT_TRUE(world.Shown("itemList/Content/item1/purchase"));
    EXPECT_FALSE(world.Shown("itemList/Content/item1/priceGroup"));
    // The placeholder is locked and only shows its tooltip.
    auto* scroll = world.Find("itemList")->GetComponent<eng::ScrollList>();
    // The placeholder sits at the very end, so the list is scrolled there before its cell is
    // looked at and tapped.
    scroll->JumpTo(scroll->count() - 1, 1.0f);
    world.Pass(0.1);
    const std::string last = "itemList/Content/item" + std::to_string(scroll->count() - 1);
    EXPECT_TRUE(world.Shown(last + "/lock"));
    world.Tap(last);
    EXPECT_TRUE(world.Shown("lockItemToolTips"));
}

// Does not use the fixture: each row needs a world of its own, with the hire saved before the
// match is entered, because the registers are read as the match starts.
TEST(HireExpiry, AnExpiredHireGivesTheItemBackItsPriceInTheListOnScreen) {
    struct Case {
        const char* name;
        int position;
        const char* list;
    };
    const Case cases[] = {
        {"a dress, the dress-up list", T::DressSet, "itemList"},
        {"lips, the makeup list while makeup mode shows", T::Lips, "makeupList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MatchWorld world;
        world.prefs.SetBool("IS_TUT_DONE", true);
        world.prefs.SetInt("WIN_COUNTED", 30);
        world.StartAdverts();
        const int type = world.TypeAt(c.position).id;
        // The item is picked from the loader's data, because no scene or controller exists yet.
        auto category =
            std::find_if(world.loader->itemData.types.begin(), world.loader->itemData.types.end(),
                         [type](const ItemType& t) { return t.type == type; });
        ASSERT_NE(category, world.loader->itemData.types.end());
        Item& hired = category->items.front();
        // The same 450 goes into OLD_PRICE below, and it is the price the cell must show once the
        // hire is over.
        hired.price = 450;
        hired.price_unit = "1";
        hired.vip = 0;
        world.prefs.SetIntList("HIRE_ID", {hired.id});
        // The hire ends 150 s after this moment. Entering and scrolling use up about 3 s, or 3.7 s
        // by way of makeup, so it is still running when the badge is first checked.
        world.prefs.SetStringList("HIRE_TIME",
                                  {GameController::ConvertDateToString(
                                      DateTimeFromSeconds(world.clock.LocalUnixTime() + 150))});
        world.prefs.SetIntList("OLD_PRICE", {450});
        const int id = hired.id;
        world.EnterMatch();
        world.Pass(2.6);
        world.Tap("btnCloseTask");
        world.Pass(0.3);
        if (c.position == T::Lips) {
            world.Tap("makeupButton");
            world.Pass(0.7);
            ASSERT_EQ(UIController::instance->state_gameplay, STATE_GAMEPLAY::Makeup);
        }
        // Makes sure the category holding the hired item is the one on screen, without any tab
        // being tapped: dresses open first in dress-up, lips first in makeup.
        ASSERT_EQ(ItemController::instance->typeIndex, c.position);
        const auto& list = *ItemController::instance->ItemsOf(type);
        int cell = -1;
        // The cell's index is searched for by id, as the match's list need not keep the item where
        // the loader had it.
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == id) cell = static_cast<int>(i);
        }
        ASSERT_GE(cell, 0);
        auto* scroll = world.Find(c.list)->GetComponent<eng::ScrollList>();
        scroll->JumpTo(cell, 0.0f);
        world.Pass(0.1);
        const std::string path = std::string(c.list) + "/Content/item" + std::to_string(cell);
        // The badge has to be there first, or its absence later would prove nothing.
        ASSERT_TRUE(world.Shown(path + "/hire"));
        // Goes past the end of the hire, as a few of its 150 s were already gone.
        world.Pass(150.0);
        EXPECT_TRUE(world.prefs.GetIntList("HIRE_ID").empty());
        // The list on screen was filled again: the item is for sale there.
        world.Pass(0.3);
        // Scrolls to the cell again, because filling the list anew may have moved it out of view.
        scroll->JumpTo(cell, 0.0f);
        world.Pass(0.1);
        EXPECT_FALSE(world.Shown(path + "/hire"));
        EXPECT_TRUE(world.Shown(path + "/priceGroup"));
        EXPECT_EQ(world.TextOf(path + "/priceGroup/price"), "450");
    }
}

TEST_F(GameplayTest, LockedTabsIgnoreTapsAndAVipTabAsksForTheMembershipFirst) {
    // Overrides the fixture's 30 wins, and has to do so before Open() for the tabs to start
    // locked.
    world.prefs.SetInt("WIN_COUNTED", 0);
    world.remote->isSubSolution = true;
    Open();
    TypeController* accessories = DressTab(T::Accessory);
    TypeController* wings = DressTab(T::Wings);
    ASSERT_NE(accessories, nullptr);
    ASSERT_NE(wings, nullptr);
    // The status called unlock is the closed one: such a tab carries a text saying what it still
    // needs, and tapping it leaves the current category in place.
    EXPECT_EQ(accessories->status, STATUS_TYPE::unlock);
    EXPECT_EQ(accessories->lockText, "Earn 2 trophies to get this category.");
    EXPECT_EQ(wings->lockText, "Become a VIP Member and earn 30 trophies to get this category.");
    const int before = items().typeIndex;
    accessories->OnClick(false);
    EXPECT_EQ(items().typeIndex, before);

    // Open by level, VIP-only: the offer first, the tab itself after the upgrade.
    wings->status = STATUS_TYPE::unselect;
    wings->OnClick(false);
    world.Pass(0.5);
    EXPECT_TRUE(world.Shown("popupConfirmUpgradeVipMember"));
    EXPECT_NE(items().typeIndex, T::Wings);
    // Membership is saved first and reported second. The report then opens the tab that was tapped
    // before the offer, with no new tap.
    world.prefs.SetBool("FULL_VERSION", true);
    ui().UpgradeVipMemberSuccess();
    EXPECT_EQ(items().typeIndex, T::Wings);
    EXPECT_EQ(wings->status, STATUS_TYPE::selected);
}

TEST_F(GameplayTest, AVipSkinMarkedByANonMemberGivesWayToTheDefaultSkinWhereverItIsListed) {
    // With previewVipItem at 0 and no membership, tapping a VIP item brings up the offer.
    world.remote->isSubSolution = true;
    world.remote->previewVipItem = 0;
    Open();
    std::vector<Item>& skins = *items().ItemsOf(TypeId::Skin);
    auto standard = std::find_if(skins.begin(), skins.end(), [](const Item& item) {
        return item.id == TypeId::DefaultSkinItem;
    });
    ASSERT_NE(standard, skins.end());
    ASSERT_GE(skins.size(), 4u);
    // The default skin listed fourth, a VIP skin first.
    std::iter_swap(standard, skins.begin() + 3);
    skins[0].vip = 1;
    skins[0].price = 40;
    TypeController* skinTab = DressTab(T::Skin);
    TypeController* otherTab = DressTab(T::Shoes);
    ASSERT_NE(skinTab, nullptr);
    ASSERT_NE(otherTab, nullptr);
    skinTab->OnClick(false);
    world.Pass(0.3);
    // The list opens on the worn default skin; back to its top.
    auto* scroll = world.Find("itemList")->GetComponent<eng::ScrollList>();
    scroll->JumpTo(0, 0.0f);
    world.Pass(0.1);
    world.Tap("itemList/Content/item0");
    world.Pass(0.6);
    EXPECT_TRUE(world.Shown("popupComfirmItemVip"));
    // The tap leaves 0 as the category's choice and not the VIP skin's id, so there is no valid
    // skin selected until the tab is opened again.
    EXPECT_EQ(items().idItemSelected.at(TypeId::Skin), 0);

    // The default skin returns on coming back to the category, so the test leaves it for another
    // tab and opens it once more.
    otherTab->OnClick(false);
    world.Pass(0.3);
    skinTab->OnClick(false);
    world.Pass(0.3);
    EXPECT_EQ(items().idItemSelected.at(TypeId::Skin), TypeId::DefaultSkinItem);
    scroll->JumpTo(0, 0.0f);
    world.Pass(0.1);
    // Only the default skin's cell has the selected background.
    auto backgroundOf = [this](int cell) {
        eng::Node* node =
            world.Find("itemList/Content/item" + std::to_string(cell) + "/background");
        auto* image = node ? node->GetComponent<eng::Image>() : nullptr;
        return image ? image->sprite : Picture{};
    };
    const Picture selected = ui().dressList()->bgSelect;
    EXPECT_EQ(backgroundOf(3), selected);
    EXPECT_NE(backgroundOf(0), selected);
    EXPECT_NE(backgroundOf(1), selected);
}

TEST_F(GameplayTest, LeavingLoadsTheHomeSceneAndAMemberIsNeverShownAnAdvert) {
    world.prefs.SetBool("FULL_VERSION", true);
    // An advert is ready, so membership is the reason none is shown.
    world.ads.interstitial_ready = true;
    Open();
    world.Tap("exitButton");
    world.Pass(0.5);
    ASSERT_TRUE(world.Shown("comfirmBackPopup"));
    world.Tap("btnLeaveMatch");
    EXPECT_TRUE(world.ads.interstitial_shows.empty());
    EXPECT_FALSE(AdController::instance->isPendingShowFullAds);
    // The reason for going home is still noted, even though no advert goes with it.
    EXPECT_EQ(world.game->returnHomePlacement, InterstitialPlacementName::QuitMatch);
}

TEST_F(GameplayTest, TheResultEndsOnTheBottomButtons) {
    int shares = 0, photos = 0;
    MatchHooks::Get().shareLook = [&] { ++shares; };
    MatchHooks::Get().takePhoto = [&] { ++photos; };
    Open();
    EXPECT_FALSE(world.Shown("bottomButtons"));
    // Checks that the scene has filled in the hook; calling an empty std::function would throw.
    ASSERT_TRUE(VerdictHooks::Get().showBottomButton);
    VerdictHooks::Get().showBottomButton();
    world.Pass(0.4);
    EXPECT_TRUE(world.Shown("bottomButtons"));
    world.Tap("btnShare");
    world.Tap("btnCamera");
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(photos, 1);
}

// Grey levels of a frame (ITU-R BT.601 luma), as a player who tells no colours apart sees it.
struct GreyFrame {
    // One byte per pixel, stored row by row: pixel (x, y) is at y * w + x. At() does no range
    // check, so callers must stay inside w and h.
    int w = 0, h = 0;
    std::vector<uint8_t> grey;
    uint8_t At(int x, int y) const { return grey[static_cast<size_t>(y * w + x)]; }
};

GreyFrame Greyscale(const eng::test::Pixels& rgba) {
    GreyFrame f{rgba.surface->w, rgba.surface->h, {}};
    f.grey.resize(static_cast<size_t>(f.w * f.h));
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            const SDL_Color c = rgba.At(x, y);
            // The weights add up to 1000, so the result fits a byte: white gives 255, pure red 76,
            // pure green 149 and pure blue 29. Red and green thus stay distinct by brightness
            // alone.
            f.grey[static_cast<size_t>(y * f.w + x)] =
                static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b) / 1000);
        }
    }
    return f;
}

// Pixels of two equal-sized screen rects whose grey levels differ plainly.
int GreyDifference(const GreyFrame& f, const eng::RectF& a, const eng::RectF& b) {
    int differ = 0;
    // The smaller width and height are used, so rects that differ by a fraction of a pixel are
    // compared over their common size. Both rects must lie wholly within the frame.
    const int w = static_cast<int>(std::min(a.w, b.w)), h = static_cast<int>(std::min(a.h, b.h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int ga = f.At(static_cast<int>(a.x) + x, static_cast<int>(a.y) + y);
            const int gb = f.At(static_cast<int>(b.x) + x, static_cast<int>(b.y) + y);
            // The comparison counts as 1 when true. A gap of 48 levels is still taken as alike, 49
            // is not.
            differ += std::abs(ga - gb) > 48;
        }
    }
    return differ;
}

TEST_F(GameplayTest, CellStatesTellApartInGreyWithoutTheirColours) {
    ShowEveryCellState();
    auto* scroll = world.Find("itemList")->GetComponent<eng::ScrollList>();
    // The item pictures differ from cell to cell: hidden, only the marks of the states are left.
    // GLIMMORA_SHOT_DIR keeps the shots to look at.
    const char* keep = std::getenv("GLIMMORA_SHOT_DIR");
    // Takes a picture of the scene as it stands and reads it back from the saved file, so the
    // comparison uses the same pixels that a person would see in the kept shot.
    auto shotOfTheCells = [&](const char* file) {
        // Done for every shot, because scrolling brings up cells whose pictures have not been
        // hidden yet.
        for (int i : scroll->VisibleIndices()) {
            if (eng::Node* thumb = scroll->CellAt(i)->Find("thumbnail")) thumb->SetActive(false);
        }
        eng::HeadlessOutput output(750, 1334);
        eng::SceneRenderer renderer(output);
        // The roots are held in a named variable so that they live through the call to Render.
        const auto roots = world.engine.Roots();
        renderer.Render(roots);
        const std::string shot =
            keep ? std::string(keep) + "/" + file : (world.dir / file).string();
        EXPECT_TRUE(output.SavePng(shot));
        eng::test::Pixels pixels;
        EXPECT_TRUE(eng::test::Load(shot, pixels));
        return Greyscale(pixels);
    };
    const GreyFrame top = shotOfTheCells("cells.png");
    const int cellArea = static_cast<int>(scroll->cellSize.x * scroll->cellSize.y);
    struct State {
        const char* what;
        int cell;
    };
    // Cell 2 is left out: it is for sale like cell 1, just in gems, so the two need not look
    // different in kind.
    const State states[] = {{"owned", 0}, {"for sale", 1}, {"hired", 3}, {"VIP", 4}};
    for (const State& a : states) {
        for (const State& b : states) {
            // Skips a state against itself and the mirrored pair, which leaves six comparisons for
            // four states.
            if (a.cell >= b.cell) continue;
            const int differ = GreyDifference(top, scroll->CellAt(a.cell)->ScreenRect(),
                                              scroll->CellAt(b.cell)->ScreenRect());
            // At least a fiftieth of the cell, 2 %, has to differ plainly. For a cell of 200 by
            // 200 that would be more than 800 of its 40000 pixels.
            EXPECT_GT(differ, cellArea / 50) << a.what << " and " << b.what << " look alike";
        }
    }
    // The locked placeholder against the cell before it.
    scroll->JumpTo(scroll->count() - 1, 1.0f);
    world.Pass(0.1);
    // A new shot is needed after the jump, since the first one shows other cells at these
    // positions.
    const GreyFrame end = shotOfTheCells("cells_end.png");
    const int last = scroll->count() - 1;
    EXPECT_GT(GreyDifference(end, scroll->CellAt(last)->ScreenRect(),
                             scroll->CellAt(last - 1)->ScreenRect()),
              cellArea / 50)
        << "locked looks like the cell before it";
}

}  // namespace
}  // namespace glim
