/*
 * Drives the shop, the subscription offer, the starter pack, the sale-off and the reward popups
 * with taps, deliveries and simulated time, then checks the labels, stored preferences, store
 * requests and analytics events that result. A test starts from a fresh world and adds the
 * controllers and screens it needs, and it finds scene nodes by name or path. A purchase takes two
 * steps: the tap leaves a product id in the fake store's purchases, and Deliver completes it with
 * a signed receipt. Adverts follow the same pattern, with PlayAdvert raising the network's
 * callbacks after the tap. Checks placed between the two steps see the waiting state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/button.h"
#include "engine/image.h"
#include "services/tracking_names.h"
#include "state/load_data_controller.h"
#include "store/button_saleoff.h"
#include "store/item_element_sale_off.h"
#include "store/not_enough_currency_popup.h"
#include "store/popup_free_cash.h"
#include "store/popup_not_enough_gem.h"
#include "store/popup_saleoff.h"
#include "store/popup_vipmember.h"
#include "store/purchase_panels.h"
#include "store/shop_controller.h"
#include "store/starter_pack_icon.h"
#include "store/starter_pack_panel.h"
#include "store/subcription_controller.h"
#include "store_world.h"

namespace glim {
namespace {

using plat::FakeAdMediation;
using test::ParamText;
using test::StoreWorld;

// One world at a time: one engine exists at a time.
class StoreScreens : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void Reset() {
        // The old world has to go first: make_unique builds its object before the assignment
        // releases the previous one, so without this line two engines would exist for a moment.
        world_.reset();
        world_ = std::make_unique<StoreWorld>();
    }
    StoreWorld& w() { return *world_; }
    // Dereferences the listener without a check, so one must be registered by then; the tests that
    // play adverts call StartAds first.
    plat::AdMediationListener& Network() { return *w().ads.listener; }
    // The network plays the advert it was asked for; `earned` says whether it pays.
    void PlayAdvert(const std::string& placement, bool earned) {
        const auto info = FakeAdMediation::Info(plat::kAdUnitRewardedVideo);
        // The reward comes between opening and closing. An advert closed early differs only in
        // that the reward callback is missing.
        Network().OnRewardedOpened(info);
        if (earned) Network().OnRewardedRewarded(placement, info);
        Network().OnRewardedClosed(info);
        // One frame passes before the caller's checks, so they see the state after an engine
        // update.
        w().engine.RunFrames(1);
    }

    // Pointers to screens and references from w() die with this world, so a test that calls Reset
    // in a loop adds its screens again for each case.
    std::unique_ptr<StoreWorld> world_;
};

TEST_F(StoreScreens, AGemPackBoughtFromTheShopIsReportedAroundItsGrant) {
    w().MakeControllers();
    w().Add<PurchasePanels>();
    auto* shop = w().Add<ShopController>(w().fake.services);
    shop->Show(PlacementOpenShop::AddGemHome);
    EXPECT_EQ(ParamText(w().Last(ev::shop_open), param::action), "click_add_gem_home");
    // The list counts from zero and the product ids from one, so item2 is lumetra.hard.package.3.
    EXPECT_EQ(w().TextOf("hardList/Content/item2/valueText"), "120");
    EXPECT_EQ(w().TextOf("hardList/Content/item2/buyBtn/priceText"), "$4.99");

    // Events below this index come from opening the shop; the order check further down looks only
    // at what the purchase itself logs.
    const size_t before = w().fake.analytics.events.size();
    w().Tap("hardList/Content/item2/buyBtn");
    ASSERT_EQ(w().store.purchases, std::vector<std::string>{"lumetra.hard.package.3"});
    EXPECT_TRUE(w().Showing("loadingPurchasePanel"));
    const auto buy = w().Last(ev::shop_buy);
    EXPECT_EQ(ParamText(buy, param::package), "lumetra.hard.package.3");
    EXPECT_EQ(ParamText(buy, param::value), "4.99");
    EXPECT_EQ(ParamText(buy, param::action), "click_add_gem_home");

    w().Deliver("lumetra.hard.package.3", "GPA.gems");
    // Gives the screens time to settle, as the counter text and the panels are read next.
    w().engine.RunFrames(30);
    // The player starts with 10 gems and the pack adds 120.
    EXPECT_EQ(w().game->hardCurrency, 10 + 120);
    EXPECT_EQ(w().TextOf("shopHardCurrencyText"), "130");
    EXPECT_FALSE(w().Showing("loadingPurchasePanel"));
    EXPECT_TRUE(w().Showing("congratulationPanel"));
    EXPECT_EQ(w().TextOf("textContentPopupRewardPurchase"), "You got 120 gems");
    const auto names = w().EventsSince(before);
    // Finds the first event of that name, counted from the tap. A name that was not logged gives
    // names.size(), which is not less than any position, so the chain below breaks if the buy or
    // source event is missing.
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(at(ev::shop_buy), at(ev::source));
    EXPECT_LT(at(ev::source), at(ev::shop_buy_success));
    EXPECT_EQ(ParamText(w().Last(ev::source), param::placement), "shop_pack");
}

TEST_F(StoreScreens, PackPricesFallBackToTheCatalogueUntilTheStoreAnswers) {
    struct Case {
        const char* name;
        int useLocalizedPrice;
        bool network, connected;
        const char* price;
    };
    // The fake store sells everything at $4.99 and the catalogue lists this pack at $0.99, so the
    // text shows which source was used. The store's price needs the setting, the network and a
    // connected store together; each later row takes one of them away.
    const Case cases[] = {
        {"store prices", 1, true, true, "$4.99"},
        {"store prices, offline", 1, false, true, "$0.99"},
        {"store prices, store not answered yet", 1, true, false, "$0.99"},
        {"catalogue prices", 0, true, true, "$0.99"},
    };
    for (const auto& c : cases) {
        Reset();
        // All three inputs are set before the shop is added, so it fills its price labels from
        // them the first time.
        w().remote->useLocalizedPrice = c.useLocalizedPrice;
        w().fake.device.reachable = c.network;
        w().store.initialized = c.connected;
        w().Add<ShopController>(w().fake.services)->Show(PlacementOpenShop::ShopHome);
        w().engine.RunFrames(1);
        EXPECT_EQ(w().TextOf("softList/Content/item0/buyBtn/priceText"), c.price) << c.name;
    }
}

TEST_F(StoreScreens, TheFreeBlockShowsTheLayoutOfItsEntries) {
    struct Case {
        std::vector<ShopData> free;
        bool block, one, two, gemSlot;
        const char* amount;  // the amount shown ("" for none)
    };
    // One entry picks the single layout, with the gem slot only when that entry is GEM. Two
    // entries pick the double layout, where the cash half is read: +100. An empty list hides the
    // whole block.
    const Case cases[] = {
        {{{1, "CASH", 50, 0, ""}}, true, true, false, false, "+50"},
        {{{1, "GEM", 3, 0, ""}}, true, true, false, true, "+3"},
        {{{1, "CASH", 100, 0, ""}, {2, "GEM", 2, 0, ""}}, true, false, true, false, "+100"},
        {{}, false, false, false, false, ""},
    };
    for (const auto& c : cases) {
        Reset();
        w().remote->packageDetail.free_data = c.free;
        w().Add<ShopController>(w().fake.services)->Show(PlacementOpenShop::ShopHome);
        SCOPED_TRACE(c.free.size());
        EXPECT_EQ(w().Showing("objAdsFree"), c.block);
        EXPECT_EQ(w().Showing("freeOne"), c.one);
        EXPECT_EQ(w().Showing("freeTwo"), c.two);
        // The choice between the cash and gem slots belongs to the single layout, so the slot and
        // its amount are read only there.
        if (c.one) {
            EXPECT_EQ(w().Showing("freeGemSlot"), c.gemSlot);
            EXPECT_EQ(w().TextOf(c.gemSlot ? "freeGemValue" : "freeCashValue"), c.amount);
        }
        if (c.two) {
            EXPECT_EQ(w().TextOf("freeTwoCashValue"), c.amount);
        }
    }
}

TEST_F(StoreScreens, FreeCurrencyByAdvertPaysWhenEarnedAndAlwaysFreesTheButton) {
    w().StartAds();
    w().ads.rewarded_available = true;
    auto* shop = w().Add<ShopController>(w().fake.services);
    shop->Show(PlacementOpenShop::AddCashHome);
    ASSERT_TRUE(w().Showing("btnAdsFree"));
    EXPECT_EQ(ParamText(w().Last(ev::ad_reward_prompt), param::placement),
              "free_cash_add_cash_home");

    struct Case {
        const char* name;
        bool earned;
        int soft, hard;  // added
    };
    // The offer in use pays both currencies at once, 100 cash and 2 gems. The second row checks
    // that leaving early pays neither and still clears the flag, so the button can be used again.
    const Case cases[] = {{"earned", true, 100, 2}, {"closed early", false, 0, 0}};
    for (const auto& c : cases) {
        // Balances are read again for each case, because the cash and gems earned in the first
        // carry over into the second.
        const int soft = w().game->softCurrency, hard = w().game->hardCurrency;
        w().Tap("btnAdsFree");
        EXPECT_TRUE(shop->isGetFreeCurrency) << c.name;
        w().Tap("btnAdsFree");  // a second tap while it runs asks for nothing more
        // The list of shows grows over both cases: one entry after the first and two after the
        // second, so each pair of taps led to a single request.
        EXPECT_EQ(w().ads.rewarded_shows.size(), c.earned ? 1u : 2u) << c.name;
        PlayAdvert(w().ads.rewarded_shows.back(), c.earned);
        EXPECT_FALSE(shop->isGetFreeCurrency) << c.name;
        EXPECT_EQ(w().game->softCurrency, soft + c.soft) << c.name;
        EXPECT_EQ(w().game->hardCurrency, hard + c.hard) << c.name;
        // Paid at once; the shop's counter takes the amount in when the coin lands.
        EXPECT_EQ(w().TextOf("shopSoftCurrencyText"), std::to_string(soft)) << c.name;
        // Two seconds cover the coin's flight. In the earned case the text goes from 1000 to 1100;
        // in the other it stays at 1100.
        w().Pass(2.0);
        EXPECT_EQ(w().TextOf("shopSoftCurrencyText"), std::to_string(soft + c.soft)) << c.name;
    }
    EXPECT_EQ(ParamText(w().Last(ev::source), param::placement), "free_cash_add_cash_home");
    // The starting 1000 plus the one earned 100, read from the stored value and not from the
    // running game.
    EXPECT_EQ(w().fake.preferences.GetInt("SOFT_CURRENCY_VALUE"), 1100);
}

TEST_F(StoreScreens, TheShopsVipButtonOpensTheOfferWithItsActionUnlessTheMemberHasIt) {
    w().MakeControllers();
    // The offer has to be in the scene before the shop's button is tapped, since that tap opens
    // it.
    auto* offer = w().Add<SubcriptionController>(w().fake.services);
    auto* shop = w().Add<ShopController>(w().fake.services);
    shop->Show(PlacementOpenShop::AddGemHome);
    EXPECT_EQ(w().TextOf("btnUpgradeText"), "Upgrade");
    w().Tap("btnUpgrade");
    EXPECT_TRUE(w().Showing("popupPremium"));
    // The reason for opening the shop is carried over to the offer, so the premium report names
    // the place where the player began and not the shop's button.
    EXPECT_EQ(offer->actionSource, SubscriptionOpenAction::AddGemHome);
    EXPECT_EQ(ParamText(w().Last(ev::premium_show), param::action), "click_add_gem_home");

    // Membership is switched on straight in the preferences, with no purchase event, so the shop
    // has to read it when it is next shown.
    w().fake.preferences.SetBool("FULL_VERSION", true);
    offer->DisablePanel();
    shop->Show(PlacementOpenShop::ShopHome);
    EXPECT_EQ(w().TextOf("btnUpgradeText"), "Upgraded");
    EXPECT_FALSE(w().Node("btnUpgrade")->GetComponent<eng::Button>()->interactable);
}

TEST_F(StoreScreens, TheVipOfferStartsOnItsDefaultPlanAndWaitsBeforeItCanBeClosed) {
    struct Case {
        const char* preset;
        const char* info;
        const char* product;
    };
    // The last row is a preset that names no plan; the offer then falls back to the weekly one.
    const Case cases[] = {
        {"month", "3-day free trial; then $7.99/month. Cancel anytime",
         "lumetra.premium.version.monthly"},
        {"year", "3-day free trial; then $39.99/year. Cancel anytime",
         "lumetra.premium.version.yearly"},
        {"nothing", "3-day free trial; then $2.99/week. Cancel anytime",
         "lumetra.premium.version.weekly"},
    };
    // Declared outside the loop because the timing check afterwards uses the offer of the last
    // case, whose world is still alive.
    SubcriptionController* offer = nullptr;
    for (const auto& c : cases) {
        Reset();
        // Catalogue prices are forced here: the fake store would price every plan at $4.99 and the
        // three texts could not be told apart by price.
        w().remote->useLocalizedPrice = 0;
        w().remote->packageDetail.premium_access.package_default = c.preset;
        offer = w().Add<SubcriptionController>(w().fake.services);
        w().engine.RunFrames(1);
        EXPECT_EQ(w().TextOf("textInfoBig"), c.info) << c.preset;
        // An assert, because the next line dereferences the product.
        ASSERT_TRUE(offer->currentProduct) << c.preset;
        EXPECT_EQ(offer->currentProduct->productID, c.product);
    }
    offer->Show(SubscriptionOpenAction::ClickHome);
    // The two waits bracket the delay: the close button is still hidden 1.45 seconds after Show
    // and is there by 1.55.
    w().Pass(1.45);
    EXPECT_FALSE(w().Showing("closeButton"));
    w().Pass(0.1);
    EXPECT_TRUE(w().Showing("closeButton"));
}

TEST_F(StoreScreens, WeeklyVipBoughtAtHomeLiftsAdvertsAndReportsTheSale) {
    w().MakeControllers();
    w().remote->weekly_cycles = 4;
    w().remote->weekly_trial_convert_rate = 0.5;
    w().remote->store_comission_rate = 0.85;
    w().Add<PurchasePanels>();
    auto* offer = w().Add<SubcriptionController>(w().fake.services);
    w().engine.RunFrames(1);
    int raised = 0;
    // Counting the calls, instead of setting a flag, lets the check below catch a signal raised
    // twice for one delivery.
    auto c = IAPController::OnBuyFullVersion.Connect([&] { ++raised; });
    offer->Show(SubscriptionOpenAction::ClickHome);
    w().Pass(0.5);
    // The plan is chosen by a tap of its own before buying, so the product requested follows the
    // selection.
    w().Tap("imgWeek");
    w().Tap("btnBuyFullVersion");
    ASSERT_EQ(w().store.purchases, std::vector<std::string>{"lumetra.premium.version.weekly"});
    EXPECT_EQ(ParamText(w().Last(ev::premium_buy), param::sub), "week");
    w().Deliver("lumetra.premium.version.weekly", "GPA.vip");
    EXPECT_TRUE(w().fake.preferences.GetBool("FULL_VERSION"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(w().ads.banner_destroys, 1);
    const auto sold = w().Last(ev::premium_buy_success);
    EXPECT_EQ(ParamText(sold, param::action), "click_home");
    EXPECT_EQ(ParamText(sold, param::value), "$2.99");
    // The sale report above carries the catalogue's $2.99, while this value starts from the
    // store's 4.99: 4.99 * 4 * 0.5 * 0.85 = 8.483. The expected number goes through
    // TrackingParameter so that both sides are turned into text the same way.
    EXPECT_EQ(ParamText(w().Last(ev::weekly_sub_ltv), param::value),
              TrackingParameter("", 4.99 * 4 * 0.5 * 0.85).value);
    EXPECT_EQ(ParamText(w().Last(ev::weekly_sub_ltv), param::currency), "USD");
}

TEST_F(StoreScreens, OfferReportsCarryTheTopicAndItemWhereTheyApply) {
    w().MakeControllers();
    w().game->currentTopic = "Beach Party";
    w().game->currentItemID = "1013";
    auto* offer = w().Add<SubcriptionController>(w().fake.services);
    struct Case {
        SubscriptionOpenAction action;
        bool eventMode;
        const char* name;
        const char* topic;
        const char* item;
    };
    // Only the topic change carries the topic and only the item purchase carries the item. Event
    // mode adds the _event ending to the purchase's name.
    const Case cases[] = {
        {SubscriptionOpenAction::ClickHome, false, "click_home", "<none>", "<none>"},
        {SubscriptionOpenAction::ClickChangeTopic, false, "click_change_topic", "Beach Party",
         "<none>"},
        {SubscriptionOpenAction::ClickBuyItem, true, "click_buy_item_event", "<none>", "1013"},
    };
    // The loader is not handed to the offer; changing isEventMode here reaches the report through
    // state they share.
    LoadDataController loader(w().fake.services);
    for (const auto& c : cases) {
        loader.isEventMode = c.eventMode;
        offer->Show(c.action);
        const auto shown = w().Last(ev::premium_show);
        EXPECT_EQ(ParamText(shown, param::action), c.name);
        EXPECT_EQ(ParamText(shown, param::topic_value), c.topic) << c.name;
        EXPECT_EQ(ParamText(shown, param::item), c.item) << c.name;
    }
}

TEST_F(StoreScreens, AnExpiredStarterPackShowsNoIconAndItsPanelClosesItself) {
    // The offer lasts 48 hours, so a start 49 hours back is already over when the icon and the
    // panel wake. The time has to be stored before they are added.
    w().fake.preferences.SetInt("TIME_START",
                                static_cast<int>(w().fake.clock.LocalUnixTime() - 49 * 3600));
    w().Add<StarterPackIcon>();
    auto* panel = w().Add<StarterPackPanel>(w().fake.services);
    EXPECT_FALSE(w().Showing("starterPackIcon"));
    panel->SetActionSource("auto_show");
    panel->Show();
    // The panel is told to open although its time is up; the frames and the 0.3 seconds give it
    // room to notice and finish closing.
    w().engine.RunFrames(2);
    w().Pass(0.3);
    EXPECT_FALSE(w().Showing("starterPackPanel"));
}

TEST_F(StoreScreens, TheStarterPackCountsDownAndIsBoughtOnceFromItsPanel) {
    w().MakeControllers();
    w().Add<PurchasePanels>();
    w().Add<StarterPackIcon>();
    w().Add<StarterPackPanel>(w().fake.services);
    w().engine.RunFrames(1);
    EXPECT_EQ(w().TextOf("starterPackIcon/starterPackIconTime/timeLeftText"), "48:00:00");
    // 3661 whole seconds are 1:01:01, and 48:00:00 less that is 46:58:59. The extra half second
    // keeps the reading away from the edge of a tick.
    w().Pass(3661.5);
    EXPECT_EQ(w().TextOf("starterPackIcon/starterPackIconTime/timeLeftText"), "46:58:59");
    w().Tap("starterPackIcon");
    EXPECT_EQ(ParamText(w().Last(ev::starterpack_open), param::action), "click_home");
    EXPECT_EQ(w().TextOf("starterPackContent/timeLeftText"), "Time left: 46h 58m 59s");
    EXPECT_EQ(w().TextOf("ticketValueText"), "5000 cash");
    EXPECT_EQ(w().TextOf("itemLabel2"), "Party sparkle");
    w().Tap("btnBuyStarterPack");
    ASSERT_EQ(w().store.purchases, std::vector<std::string>{"lumetra.starter.pack"});
    EXPECT_EQ(ParamText(w().Last(ev::starterpack_buy), param::value), "2.99");
    w().Deliver("lumetra.starter.pack", "GPA.sp");
    w().engine.RunFrames(1);
    // From the starting 1000 cash and 10 gems, the pack adds 5000 and 50.
    EXPECT_EQ(w().game->softCurrency, 6000);
    EXPECT_EQ(w().game->hardCurrency, 60);
    EXPECT_FALSE(w().Showing("starterPackIcon"));
    EXPECT_EQ(w().TextOf("priceText"), "OK");
    EXPECT_EQ(w().TextOf("modelText"), "Thank you for your purchase!");
    EXPECT_EQ(ParamText(w().Last(ev::starterpack_buy_success), param::action), "click_home");
    // Bought: the button only closes the panel.
    w().Tap("btnBuyStarterPack");
    w().Pass(0.3);
    // Still the one request from before: tapping the button once it reads OK asked the store for
    // nothing.
    EXPECT_EQ(w().store.purchases.size(), 1u);
    EXPECT_FALSE(w().Showing("starterPackPanel"));
}

// The home screen's parts wake before its menu makes the content loader: the look pictures
// come on the opening, inside their frames, and a reward its catalogue lacks stays empty.
TEST_F(StoreScreens, TheStarterPackShowsItsLookPicturesInsideTheirFrames) {
    // Builds the smallest catalogue the test needs, a single item whose id and picture path vary.
    const auto catalogue = [](int id, const std::string& picture) {
        return R"({"version": 1, "types": [{"items": [{"id": )" + std::to_string(id) +
               R"(, "thumb_bottom": ")" + picture + R"(", "in_local": 1}]}]})";
    };
    const std::string thumb1 = "uploads/item/dress_1001_thumb.png.bytes";
    const std::string thumb2 = "uploads/item/dress_1020_thumb.png.bytes";
    w().fake.files.AddBuiltin("topic_1.json", catalogue(1001, thumb1));
    w().fake.files.AddBuiltin("topic_26.json", catalogue(1020, thumb2));
    // This catalogue lists only item 1014, which is not the third reward, so the lookup finds
    // nothing and the third picture stays empty.
    w().fake.files.AddBuiltin("topic_3.json", catalogue(1014, thumb1));
    for (const auto& file : {thumb1, thumb2}) {
        // Dropping the last 6 characters removes ".bytes": the file on disk ends in .png, while
        // the game asks for it under the longer name.
        std::ifstream in(
            std::string(GLIMMORA_CONTENT_DIR) + "/builtin/" + file.substr(0, file.size() - 6),
            std::ios::binary);
        ASSERT_TRUE(in) << file;
        w().fake.files.AddBuiltin(file, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    w().Add<StarterPackPanel>(w().fake.services);
    // Made after the panel and before Show. With the loader made first, the test would no longer
    // prove that opening the panel is enough to bring the pictures in.
    LoadDataController loader(w().fake.services);
    StarterPackPanel::instance->Show();
    w().engine.RunFrames(2);
    // The file pointers refer to thumb1 and thumb2, which outlive the loop; nullptr marks the
    // reward without a picture.
    const struct {
        const char* picture;
        const char* frame;
        const char* file;
    } cases[] = {{"itemPicture1", "itemThumb1", thumb1.c_str()},
                 {"itemPicture2", "itemThumb2", thumb2.c_str()},
                 {"itemPicture3", "itemThumb3", nullptr}};
    for (const auto& c : cases) {
        auto* picture = w().Node(c.picture)->GetComponent<eng::Image>();
        auto* frame = w().Node(c.frame)->GetComponent<eng::Image>();
        // Checked before the branch below, because the empty reward keeps its frame too.
        ASSERT_TRUE(frame->sprite) << c.frame;
        EXPECT_EQ(frame->sprite->name(), "builtin/ui/panels/cell_normal.png") << c.frame;
        if (c.file == nullptr) {
            EXPECT_FALSE(w().Showing(c.picture));
            EXPECT_FALSE(picture->sprite);
            continue;
        }
        EXPECT_TRUE(w().Showing(c.picture)) << c.picture;
        ASSERT_TRUE(picture->sprite) << c.picture;
        EXPECT_EQ(picture->sprite->name(), c.file);
    }
}

TEST_F(StoreScreens, ThreeAdvertsUnlockTheSaleOffAndItsButtonCountsDown) {
    w().StartAds();
    w().ads.rewarded_available = true;
    SaleOff campaign;
    // The window runs from a day ago to three days ahead, so the campaign is on throughout the
    // test. It is in the remote values before the button and popup are added.
    campaign.start_date = static_cast<int>(w().fake.clock.LocalUnixTime() - 86400);
    campaign.end_date = static_cast<int>(w().fake.clock.LocalUnixTime() + 3 * 86400);
    campaign.discount_ratio = 0.7f;
    campaign.minutes_off = 30;
    campaign.video_number = 3;
    w().remote->saleOff = campaign;
    w().Add<ButtonSaleoff>();
    w().Add<PopupSaleoff>(w().fake.services);
    w().engine.RunFrames(1);
    EXPECT_EQ(w().TextOf("textBtnSaleoff"), "Flash Sale");
    EXPECT_EQ(w().TextOf("textPercentOff"), "30% OFF") << "the share the prices lose";
    w().Tap("btnSaleoff");
    // The popup prints the ratio itself, the 70% of the price still paid, while the button prints
    // the 30% taken off.
    EXPECT_EQ(w().TextOf("textRatio"), "70%");
    EXPECT_EQ(w().TextOf("textTitleWatchVideo"), "Watch 3 videos to join");
    for (const char* count : {"1/3", "2/3"}) {
        w().Tap("popupSaleoff/saleoffContent/button/btnWatch");
        PlayAdvert("Get_Pack_Saleoff", true);
        EXPECT_EQ(w().TextOf("textVideoWatched"), count);
    }
    // The third advert reaches video_number, so it is kept out of the loop: instead of showing a
    // count, the popup closes, the stored count returns to 0 and the discount starts.
    w().Tap("popupSaleoff/saleoffContent/button/btnWatch");
    PlayAdvert("Get_Pack_Saleoff", true);
    w().Pass(0.3);
    EXPECT_FALSE(w().Showing("popupSaleoff"));
    EXPECT_EQ(w().fake.preferences.GetInt("number_video_watched_discount"), 0);
    EXPECT_TRUE(w().saleoff->isDiscount);
    // About 1.3 seconds have gone since the discount began, so one whole second is off the 30
    // minutes: 00:29:59.
    w().Pass(1.0);
    EXPECT_EQ(w().TextOf("textBtnSaleoff"), "00:29:59");
    // The items' mark shows the share the prices lose while the discount is on.
    w().Add<ItemElementSaleOff>();
    EXPECT_TRUE(w().Showing("itemSaleOffBadge"));
    EXPECT_EQ(w().TextOf("txtOff"), "30% OFF");
}

TEST_F(StoreScreens, TheSaleOffStatusFollowsTheCampaignAndTheDeviceClock) {
    const int64_t now = w().fake.clock.LocalUnixTime();
    SaleOff campaign;
    campaign.start_date = static_cast<int>(now - 86400);
    campaign.end_date = static_cast<int>(now + 86400);
    campaign.minutes_off = 30;
    struct Case {
        const char* name;
        bool campaign;
        int64_t startShift;  // moved from the campaign above
        bool endAtBoundary;  // now is exactly the round-up of the end's day
        int64_t boughtAgo;   // 0: not bought; negative: in the device clock's future
        // Status 1 is a discount in force, 2 a running campaign without one, 3 a time outside the
        // campaign and 4 no campaign. The remaining time is in seconds and is compared only for
        // status 1.
        int status, remain;
        bool resetsBought;
    };
    // The discount lasts 30 * 60 = 1800 seconds: bought 600 ago it has 1200 left, and bought
    // exactly 1800 ago it is over. A purchase dated in the future counts as no discount. In both
    // of the last two rows the stored date is cleared back to 0.
    const Case cases[] = {
        {"no campaign", false, 0, false, 0, 4, 0, false},
        {"not started", true, 2 * 86400, false, 0, 3, 0, false},
        {"at the end's day boundary", true, 0, true, 0, 3, 0, false},
        {"running", true, 0, false, 0, 2, 0, false},
        {"discount bought 10 minutes ago", true, 0, false, 600, 1, 1200, false},
        {"discount over", true, 0, false, 1800, 2, 0, true},
        {"bought in the device clock's future", true, 0, false, -3600, 2, 0, true},
    };
    // The cases share one world, so each writes both the campaign and the purchase date, replacing
    // what the case before left behind.
    for (const auto& c : cases) {
        SaleOff record = campaign;
        record.start_date += static_cast<int>(c.startShift);
        // The clock starts on a day boundary: the day before ends exactly now.
        if (c.endAtBoundary) record.end_date = static_cast<int>(now - 86400);
        if (c.campaign)
            w().remote->saleOff = record;
        else
            w().remote->saleOff.reset();
        // Zero is the stored mark for "not bought" and has to be passed on as it is; subtracting
        // it from now would record a purchase made this very second.
        w().fake.preferences.SetInt("date_bought_discount",
                                    c.boughtAgo == 0 ? 0 : static_cast<int>(now - c.boughtAgo));
        const DataSaleoff data = w().saleoff->GetDataSaleoff();
        EXPECT_EQ(data.status, c.status) << c.name;
        if (c.status == 1) {
            EXPECT_EQ(data.remainTime, c.remain) << c.name;
        }
        if (c.resetsBought) {
            EXPECT_EQ(w().fake.preferences.GetInt("date_bought_discount"), 0) << c.name;
        }
    }
    // The badge on items reads the share off the prices.
    EXPECT_EQ(SaleoffController::PercentOff(0.5f), 50);
    // A ratio of 0.5 cannot tell the share kept from the share lost; 0.7 can, as it must give 30
    // and not 70.
    EXPECT_EQ(SaleoffController::PercentOff(0.7f), 30);
}

TEST_F(StoreScreens, FreeCashPopupCreditsItsOfferUnderTheSourceOfItsOpening) {
    w().StartAds();
    w().ads.rewarded_available = true;
    w().remote->packageDetail.free_data = {{1, "CASH", 50, 0, ""}};
    auto* popup = w().Add<PopupFreeCash>(w().fake.services);
    LoadDataController loader(w().fake.services);
    struct Case {
        int source;
        bool eventMode;
        const char* placement;
    };
    // Source 0 has two names, chosen by the loader's event mode; sources 1 and 2 are checked with
    // that mode off.
    const Case cases[] = {{0, false, "not_enough_cash_buy_item_normal"},
                          {0, true, "not_enough_cash_buy_item_event"},
                          {1, false, "not_enough_cash_join_event"},
                          {2, false, "not_enough_cash_play_event"}};
    for (const auto& c : cases) {
        loader.isEventMode = c.eventMode;
        const int soft = w().game->softCurrency;
        popup->Show(c.source);
        // Lets the popup finish opening before its text is read and its button tapped.
        w().Pass(0.5);
        EXPECT_EQ(w().TextOf("popupFreeCash/freeCashContent/textValue"), "+50");
        w().Tap("popupFreeCash/freeCashContent/btnWatch");
        PlayAdvert(w().ads.rewarded_shows.back(), true);
        EXPECT_EQ(w().game->softCurrency, soft + 50) << c.placement;
        EXPECT_EQ(ParamText(w().Last(ev::source), param::placement), c.placement);
        // The popup lingers after paying: it is still up 0.45 seconds later and gone by 0.75.
        w().Pass(0.45);
        EXPECT_TRUE(w().Showing("popupFreeCash")) << c.placement;
        w().Pass(0.3);
        EXPECT_FALSE(w().Showing("popupFreeCash")) << c.placement;
    }
    // A source outside the known ones gives the literal text "null", not an empty name.
    popup->SetActionSource(7);
    EXPECT_EQ(popup->GetActionName(), "null");
}

TEST_F(StoreScreens, TheGemOfferStaysInsideTheCatalogueAndClosesOnAnyPackBought) {
    w().MakeControllers();
    // Position 99 is far beyond the gem packs; the offer settles on a real one instead,
    // lumetra.hard.package.6 with its 1500 gems.
    auto* offer = w().Add<PopupNotEnoughGem>(w().fake.services, 99);
    offer->Show();
    w().Pass(0.5);
    EXPECT_EQ(w().TextOf("popupNotEnoughGem/notEnoughGemContent/textValue"), "+1500");
    w().Tap("btnBuyGem");
    ASSERT_EQ(w().store.purchases, std::vector<std::string>{"lumetra.hard.package.6"});
    EXPECT_EQ(ParamText(w().Last(ev::shop_buy), param::action), "null") << "no shop open";
    // A cash pack is delivered although a gem pack was asked for, which shows that any completed
    // purchase closes the offer.
    w().Deliver("lumetra.soft.package.1", "GPA.cash");
    w().Pass(0.3);
    EXPECT_FALSE(w().Showing("popupNotEnoughGem"));

    auto* hint = w().Add<NotEnoughCurrencyPopup>();
    hint->Show("HARD");
    EXPECT_EQ(w().TextOf("notEnoughCurrencyPopup/notEnoughCurrencyContent/title"),
              "Need more gems?");
}

TEST_F(StoreScreens, TheDailyVipRewardIsCreditedOnCollect) {
    auto* popup = w().Add<PopupVipmember>();
    popup->Show();
    EXPECT_EQ(w().TextOf("textValueSoftReward"), "+500 cash");
    EXPECT_EQ(w().TextOf("textValueHardReward"), "+10 gems");
    w().Pass(0.5);
    w().Tap("btnCollect");
    // The starting 1000 cash and 10 gems plus the 500 and 10 on offer, read from the preferences
    // to show that the credit was saved.
    EXPECT_EQ(w().fake.preferences.GetInt("SOFT_CURRENCY_VALUE"), 1500);
    EXPECT_EQ(w().fake.preferences.GetInt("HARD_CURRENCY_VALUE"), 20);
    w().Pass(0.3);
    EXPECT_FALSE(w().Showing("popupVipMember"));
}

TEST_F(StoreScreens, ALapsedMembershipBringsTheBannerAdvertBack) {
    w().StartAds();
    w().fake.preferences.SetBool("FULL_VERSION", true);
    // The receipt is still there but its subscription has expired, so holding a receipt must not
    // be enough to keep the membership.
    auto& weekly = w().store.products["lumetra.premium.version.weekly"];
    weekly.has_receipt = true;
    plat::SubscriptionInfo lapsed;
    lapsed.is_expired = true;
    w().store.subscriptions[weekly.definition.id] = lapsed;
    const int loads = w().ads.banner_loads;
    // The world connected its store while it was being built, before this lapsed subscription
    // existed, so the callback is run again to have memberships checked anew.
    w().iap->OnInitialized();
    EXPECT_FALSE(w().fake.preferences.GetBool("FULL_VERSION"));
    EXPECT_EQ(w().ads.banner_loads, loads + 1);
}

}  // namespace
}  // namespace glim
