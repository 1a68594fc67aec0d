/*
 * Drives IAPController through the simulated store and checks what reaches the preferences, the
 * panels and the other controllers. A delivery carries a receipt and an order id; it is answered
 * Complete when the purchase is settled, whether granted or refused, and Pending when it must come
 * again. The recorded order ids keep a repeated delivery from paying twice, and a journal lets the
 * next start finish a grant that was cut short. Further tests cover the subscription check on
 * connection, restoring, and the conditions for starting a purchase.
 */
#include "store/iap_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "state/game_manager.h"
#include "store/saleoff_controller.h"
#include "store_test_support.h"

namespace glim {
namespace {

using plat::PurchaseProcessingResult;
using test::StoreFixture;

struct IAPControllerTest : ::testing::Test, StoreFixture {};

// Delivers one order three times per product. All three must be answered Complete, but the
// balances, flags and order list may show only one grant. For lumetra.hard.package.3 the hard
// balance ends at 10 + 120 = 130, not 370.
TEST_F(IAPControllerTest, EachProductIsGrantedOnceWhateverTimesItIsDelivered) {
    fake.clock.SetDeviceUtc(1800000000.0);
    struct Case {
        const char* product;
        int soft, hard;  // added to the balances
        bool vip, starter, discount;
    };
    // The starter pack is the one product here that adds to both balances. The last row changes
    // none of the checked values, yet its order must still be completed and recorded.
    const Case cases[] = {
        {"lumetra.soft.package.1", 1000, 0, false, false, false},
        {"lumetra.soft.package.6", 90000, 0, false, false, false},
        {"lumetra.hard.package.3", 0, 120, false, false, false},
        {"lumetra.hard.package.6", 0, 1500, false, false, false},
        {"lumetra.premium3dollar.version.weekly", 0, 0, true, false, false},
        {"lumetra.premium5dollar.version.weekly", 0, 0, true, false, false},
        {"lumetra.premium.version.weekly", 0, 0, true, false, false},
        {"lumetra.premium.version.monthly", 0, 0, true, false, false},
        {"lumetra.premium.version.yearly", 0, 0, true, false, false},
        {"lumetra.premium.package", 0, 0, true, false, false},
        {"lumetra.starter.pack", 5000, 50, false, true, false},
        {"lumetra.sale.off.discount", 0, 0, false, false, true},
        {"lumetra.sale.off.pack", 0, 0, false, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // Wiped before the restart, so the new run begins with the starting balances of 1000 and
        // 10 and no recorded orders.
        fake.preferences.DeleteAll();
        Restart();
        const std::string order = "GPA.order." + std::to_string(++n);
        for (int delivery = 0; delivery < 3; ++delivery) {
            EXPECT_EQ(Deliver(c.product, order), PurchaseProcessingResult::Complete);
        }
        EXPECT_EQ(Soft(), 1000 + c.soft);
        EXPECT_EQ(Hard(), 10 + c.hard);
        EXPECT_EQ(Vip(), c.vip);
        EXPECT_EQ(fake.preferences.GetBool("STARTER_PACK_BOUGHT"), c.starter);
        EXPECT_EQ(fake.preferences.GetInt("date_bought_discount") != 0, c.discount);
        EXPECT_EQ(Orders(), std::vector<std::string>{order});
        // The journal exists only while a grant is under way; one left behind would mean an
        // unfinished grant.
        EXPECT_FALSE(fake.preferences.HasKey("IAP_GRANT_JOURNAL"));
    }
}

// A receipt that is certainly bad is answered Complete without a grant, unlike one that cannot be
// checked yet, which stays Pending. The paid order at the start gives the replay case an id that
// is already recorded.
TEST_F(IAPControllerTest, ForgedRefundedAndReplayedReceiptsGrantNothing) {
    const std::string gems = "lumetra.hard.package.6";
    ASSERT_EQ(Deliver(gems, "GPA.paid"), PurchaseProcessingResult::Complete);
    const int hard = Hard();

    std::string edited = signer.Receipt(gems, "GPA.edited");
    // The offset 4 skips "GPA.", so the id becomes "GPA.Xdited" while the signature still belongs
    // to the old text.
    edited[edited.find("GPA.edited") + 4] = 'X';  // the order id inside the signed payload
    const plat::FakeReceiptSigner otherKey(9);
    struct Case {
        const char* name;
        std::string receipt;
        std::string order;
    };
    const Case cases[] = {
        {"one byte edited", edited, "GPA.edited"},
        {"signed by another key", otherKey.Receipt(gems, "GPA.other"), "GPA.other"},
        {"for another package", signer.Receipt(gems, "GPA.pkg", "com.other.game"), "GPA.pkg"},
        {"refunded", signer.Receipt(gems, "GPA.refund", test::kPackage, 2), "GPA.refund"},
        {"for another product", signer.Receipt("lumetra.hard.package.1", "GPA.prod"), "GPA.prod"},
        {"replayed order id", signer.Receipt(gems, "GPA.paid"), "GPA.paid"},
        {"not a receipt", "{}", "GPA.junk"},
    };
    for (const auto& c : cases) {
        // Goes to the store directly because each case brings its own receipt.
        EXPECT_EQ(store.Deliver(gems, c.receipt, c.order), PurchaseProcessingResult::Complete)
            << c.name;
        EXPECT_EQ(Hard(), hard) << c.name;
    }
    EXPECT_EQ(Orders(), std::vector<std::string>{"GPA.paid"});
}

// Three reasons to answer Pending: the payment is not through, the validator has no key, or the
// grant cannot be written. In each the same order id must still be grantable later, so a refused
// attempt may not record it.
TEST_F(IAPControllerTest, UncheckableOrUnpaidPurchasesStayUnconfirmedUntilTheyComplete) {
    const std::string gems = "lumetra.hard.package.2";
    // Payment still pending at the bank: nothing granted, the store keeps it.
    EXPECT_EQ(Deliver(gems, "GPA.wait", plat::ReceiptValidator::kPaymentPending),
              PurchaseProcessingResult::Pending);
    // The validator has no key in this run: it cannot tell, so it waits too.
    plat::ReceiptValidator noKey("", test::kPackage);
    fake.services.receiptValidator = &noKey;
    // Restarted after the swap so that the purchase path runs with the replaced validator.
    Restart();
    EXPECT_EQ(Deliver(gems, "GPA.wait"), PurchaseProcessingResult::Pending);
    EXPECT_EQ(Hard(), 10);
    EXPECT_TRUE(Orders().empty());

    fake.services.receiptValidator = &validator;
    Restart();
    EXPECT_EQ(Deliver(gems, "GPA.wait"), PurchaseProcessingResult::Complete);
    // The pack is worth 65: 10 + 65 = 75 here, and 140 after the second order.
    EXPECT_EQ(Hard(), 75);
    // A grant that cannot be stored is not confirmed either.
    fake.preferences.fail_writes = true;
    EXPECT_EQ(Deliver(gems, "GPA.disk"), PurchaseProcessingResult::Pending);
    fake.preferences.fail_writes = false;
    // The failed attempt left no trace that would make this delivery count as a repeat.
    EXPECT_EQ(Deliver(gems, "GPA.disk"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(Hard(), 140);
}

TEST_F(IAPControllerTest, PacksAreFoundByTheirIdNotTheirPlaceInTheList) {
    // Reversing the list and dropping id 4 moves the packs to other positions, so a lookup by
    // index would credit the wrong amount.
    auto& hard = remote.packageDetail.hard_data;
    std::reverse(hard.begin(), hard.end());
    hard.erase(
        std::remove_if(hard.begin(), hard.end(), [](const ShopData& d) { return d.id == 4; }),
        hard.end());
    Deliver("lumetra.hard.package.3", "GPA.3");
    EXPECT_EQ(Hard(), 10 + 120);
    // A pack the catalogue no longer lists waits for a catalogue that does.
    EXPECT_EQ(Deliver("lumetra.hard.package.4", "GPA.4"), PurchaseProcessingResult::Pending);
    EXPECT_EQ(Hard(), 130);
}

TEST_F(IAPControllerTest, CongratulationComesAfterTheCreditAndTheMatchOwnsTheStarterItems) {
    GameManager game(fake.services);
    game.GetValue();
    // Starts at -1, a value no balance has here, so a callback that never ran is told apart from
    // one that ran too early.
    int storedWhenShown = -1;
    // Reads the stored balance at the moment the panel is shown. Were the panel to come before the
    // credit, this would capture 1000 instead of 1000 + 3000 = 4000.
    panels.onCongratulation = [&] { storedWhenShown = Soft(); };
    Deliver("lumetra.soft.package.2", "GPA.cash");
    EXPECT_EQ(storedWhenShown, 4000);
    EXPECT_EQ(game.softCurrency, 4000);
    EXPECT_EQ(panels.shown, std::vector<std::string>{"congratulation 3000 SOFT"});

    // Items already owned must survive: the starter pack appends 1001 and 1020 behind them instead
    // of replacing the list.
    fake.preferences.SetIntList("ITEM_BOUGHT", {7, 1013});
    int rewarded = 0;
    auto c = iap->onStarterPackRewarded.Connect([&] { ++rewarded; });
    Deliver("lumetra.starter.pack", "GPA.starter");
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(fake.preferences.GetIntList("ITEM_BOUGHT"), (std::vector<int>{7, 1013, 1001, 1020}));
    // The running GameManager follows the grant too: 10 + 50 = 60.
    EXPECT_EQ(game.hardCurrency, 60);
}

// Preferences that store nothing more once a set number of writes is spent: a run killed at
// that moment.
class DyingPreferences : public plat::FakePreferences {
  public:
    int budget = -1;  // writes left; -1 for no limit
    // Spend comes first, so a refused write returns false and leaves the stored value as it was.
    bool SetInt(std::string_view k, int v) override {
        return Spend() && FakePreferences::SetInt(k, v);
    }
    bool SetString(std::string_view k, std::string_view v) override {
        return Spend() && FakePreferences::SetString(k, v);
    }
    bool DeleteKey(std::string_view k) override { return Spend() && FakePreferences::DeleteKey(k); }

  private:
    // Zero refuses, a positive budget pays one per write, and a negative one is unlimited. With a
    // budget of 2, two writes pass and the third fails. Deletions count as writes, so a run can
    // also stop while clearing up.
    bool Spend() {
        if (budget == 0) return false;
        if (budget > 0) --budget;
        return true;
    }
};

// Whatever the number of writes that got through, a restart plus one more delivery must end in the
// same state: one grant, one order id and no journal. With no writes allowed the second delivery
// does the whole grant; with more, the restart may have to finish it from what was stored.
TEST_F(IAPControllerTest, AKilledGrantIsFinishedAtTheNextStartAndNeverPaidTwice) {
    DyingPreferences prefs;
    fake.services.preferences = &prefs;
    GameManager game(fake.services);
    // Every point at which a run can stop while the starter pack is being granted.
    for (int writesBeforeKill = 0; writesBeforeKill < 10; ++writesBeforeKill) {
        SCOPED_TRACE(writesBeforeKill);
        // The limit is lifted first, so setting up the next round is not cut short by the previous
        // one.
        prefs.budget = -1;
        prefs.values.clear();
        Restart();
        prefs.budget = writesBeforeKill;
        Deliver("lumetra.starter.pack", "GPA.kill");
        // From here writes work again, as in a new process after the kill.
        prefs.budget = -1;
        Restart();
        game.GetValue();
        // The store was not sure of the order, so it delivers it again; the answer must be
        // Complete whether or not the restart already granted it.
        EXPECT_EQ(Deliver("lumetra.starter.pack", "GPA.kill"), PurchaseProcessingResult::Complete);
        EXPECT_EQ(prefs.GetInt("SOFT_CURRENCY_VALUE"), 1000 + 5000);
        EXPECT_EQ(prefs.GetInt("HARD_CURRENCY_VALUE"), 10 + 50);
        // GameManager must show the finished balance as well, not the one from before the kill.
        EXPECT_EQ(game.softCurrency, 6000);
        EXPECT_TRUE(prefs.GetBool("STARTER_PACK_BOUGHT"));
        EXPECT_EQ(prefs.GetStringList("IAP_ORDER_ID"), std::vector<std::string>{"GPA.kill"});
        EXPECT_FALSE(prefs.HasKey("IAP_GRANT_JOURNAL"));
    }
    // The local preferences die with this test body while the fixture lives on, so the services
    // must not keep pointing at them.
    fake.services.preferences = &fake.preferences;
}

// One running plan is enough for VIP, even beside a lapsed one and even if VIP was off before. VIP
// is taken away only when the records can be read and show no running plan; an unreadable record
// leaves it standing.
TEST_F(IAPControllerTest, ConnectionChecksVipAgainstTheStoresRecords) {
    auto subscribed = [](bool expired) {
        plat::SubscriptionInfo info;
        info.is_subscribed = !expired;
        info.is_expired = expired;
        return info;
    };
    const std::string weekly = "lumetra.premium.version.weekly";
    const std::string monthly = "lumetra.premium.version.monthly";
    int expiredSignals = 0;
    struct Case {
        const char* name;
        bool weeklyReceipt, monthlyReceipt;
        std::optional<bool> weeklyExpired, monthlyExpired;  // none: the record cannot be read
        bool vipBefore, vipAfter;
    };
    const Case cases[] = {
        {"one plan running", true, true, true, false, false, true},
        {"every plan lapsed", true, true, true, true, true, false},
        {"a record cannot be read", true, true, true, std::nullopt, true, true},
        {"never subscribed", false, false, std::nullopt, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.preferences.SetBool("FULL_VERSION", c.vipBefore);
        store.products[weekly].has_receipt = c.weeklyReceipt;
        store.products[monthly].has_receipt = c.monthlyReceipt;
        store.subscriptions.clear();
        // A plan with no entry in this map is one whose record cannot be read.
        if (c.weeklyExpired) store.subscriptions[weekly] = subscribed(*c.weeklyExpired);
        if (c.monthlyExpired) store.subscriptions[monthly] = subscribed(*c.monthlyExpired);
        expiredSignals = 0;
        // Destroyed first, because the assignment below would otherwise build the new controller
        // while the old one is still alive.
        iap.reset();
        iap = std::make_unique<IAPController>(fake.services);
        // Connected before OnInitialized, since the expiry signal is sent from there.
        auto conn = iap->onFullVersionExpired.Connect([&] { ++expiredSignals; });
        iap->OnInitialized();
        EXPECT_EQ(Vip(), c.vipAfter);
        // The signal marks the change from VIP to none, so a player who had no VIP before gets no
        // signal.
        EXPECT_EQ(expiredSignals, c.vipBefore && !c.vipAfter ? 1 : 0);
    }
    // Without a network the stored state stands.
    fake.device.reachable = false;
    fake.preferences.SetBool("FULL_VERSION", true);
    iap->OnInitialized();
    EXPECT_TRUE(Vip());
}

// The receipt is checked on each connection: one signed by a foreign key gives nothing, and the
// same controller accepts a good one afterwards. The banner is removed only for the accepted one.
TEST_F(IAPControllerTest, LifetimeVipNeedsAReceiptThatChecks) {
    auto& lifetime = store.products["lumetra.premium.package"];
    lifetime.has_receipt = true;
    lifetime.transaction_id = "GPA.life";
    lifetime.receipt = plat::FakeReceiptSigner(3).Receipt("lumetra.premium.package", "GPA.life");
    iap->OnInitialized();
    EXPECT_FALSE(Vip()) << "signed by a key the game does not trust";
    lifetime.receipt = signer.Receipt("lumetra.premium.package", "GPA.life");
    iap->OnInitialized();
    EXPECT_TRUE(Vip());
    EXPECT_EQ(ads.banner_destroys, 1);
}

TEST_F(IAPControllerTest, RestoreBringsBackVipButPaysNothingTwice) {
    const std::string weekly = "lumetra.premium.version.weekly";
    Deliver(weekly, "GPA.vip");
    Deliver("lumetra.starter.pack", "GPA.starter");
    Deliver("lumetra.hard.package.1", "GPA.gems");
    const int soft = Soft(), hard = Hard();
    // Cleared so that VIP can only come back through the restore.
    fake.preferences.SetBool("FULL_VERSION", false);  // a lapse seen on another connection
    panels.shown.clear();

    // Android: restore does nothing at all.
    iap->RestorePurchases();
    EXPECT_EQ(store.restores, 0);

    store.platform = plat::StorePlatform::IPhone;
    Restart();
    plat::SubscriptionInfo running;
    running.is_subscribed = true;
    store.subscriptions[weekly] = running;
    iap->RestorePurchases();
    ASSERT_EQ(store.restores, 1);
    EXPECT_TRUE(panels.loading);
    for (const auto& [product, order] :
         {std::pair{weekly, "GPA.vip"},
          std::pair{std::string("lumetra.starter.pack"), "GPA.starter"}}) {
        // These are the order ids granted above. Paying the starter pack again would add 5000 soft
        // and 50 hard, which the balance checks below would catch.
        EXPECT_EQ(Deliver(product, order), PurchaseProcessingResult::Complete);
    }
    store.restore_done(true, "");
    // The result is shown 2 seconds after the store reports the end: nothing at 1.9, the message
    // once 0.1 more has passed.
    fake.clock.Advance(1.9);
    iap->Update();
    EXPECT_TRUE(panels.shown.empty());
    fake.clock.Advance(0.1);
    iap->Update();
    EXPECT_EQ(panels.shown, std::vector<std::string>{"restore Restore purchases successful!"});
    EXPECT_TRUE(Vip());
    EXPECT_EQ(Soft(), soft);
    EXPECT_EQ(Hard(), hard);

    // Nothing to bring back, or the store refusing: the restore failed.
    Restart();
    panels.shown.clear();
    iap->RestorePurchases();
    // The store reports success, but no purchase was delivered during this restore, so it counts
    // as failed after the same wait.
    store.restore_done(true, "");
    fake.clock.Advance(2.0);
    iap->Update();
    iap->RestorePurchases();
    // A refusal is shown at once, with no clock advance or Update.
    store.restore_done(false, "no account");
    EXPECT_EQ(panels.shown, (std::vector<std::string>{"restore Restore purchases failed!",
                                                      "restore Restore purchases failed!"}));
}

// Any one missing condition stops the purchase before it reaches the store: no loading panel opens
// and the failure panel is shown instead.
TEST_F(IAPControllerTest, BuyingStartsOnlyWhatTheStoreCanSell) {
    const std::string gems = "lumetra.hard.package.1";
    struct Case {
        const char* name;
        bool network, connected, known, available;
        bool started;
    };
    const Case cases[] = {
        {"ready", true, true, true, true, true},
        {"no network", false, true, true, true, false},
        {"store not connected", true, false, true, true, false},
        {"not in the catalogue", true, true, false, true, false},
        {"not for sale", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept because a case may erase the product or change it; it is put back at the end of the
        // round.
        auto saved = store.products[gems];
        fake.device.reachable = c.network;
        store.initialized = c.connected;
        if (!c.known)
            store.products.erase(gems);
        else
            store.products[gems].available_to_purchase = c.available;
        store.purchases.clear();
        panels.shown.clear();
        iap->BuyPackage(gems, "0.99", false);
        EXPECT_EQ(!store.purchases.empty(), c.started);
        EXPECT_EQ(panels.loading, c.started);
        EXPECT_EQ(panels.shown,
                  c.started ? std::vector<std::string>{} : std::vector<std::string>{"failed"});
        store.products[gems] = saved;
    }
    store.initialized = true;
    fake.device.reachable = true;
    store.Fail(gems, plat::PurchaseFailureReason::UserCancelled);
    EXPECT_FALSE(panels.loading);
}

TEST_F(IAPControllerTest, GrantsNeedNoScreenAndTheSaleOffDiscountStartsWithoutItsPopup) {
    // Drops the panel connection, so the grants below run with no screen listening.
    panelsConnection = {};
    SaleoffController saleoff(fake.services);
    SaleOff campaign;
    campaign.start_date = 1767225600 - 86400;
    campaign.end_date = 1767225600 + 10 * 86400;
    campaign.discount_ratio = 0.5f;
    campaign.minutes_off = 30;
    campaign.video_number = 3;
    remote.saleOff = campaign;
    // One short of the campaign's video_number of 3, so the unlock must come from the purchase.
    // The count is then reset to 0.
    fake.preferences.SetInt("number_video_watched_discount", 2);
    int unlocked = 0;
    auto c = saleoff.onDiscountUnlocked.Connect([&] { ++unlocked; });
    Deliver("lumetra.sale.off.discount", "GPA.sale");
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(fake.preferences.GetInt("number_video_watched_discount"), 0);
    EXPECT_EQ(saleoff.GetDataSaleoff().status, 1);
    EXPECT_TRUE(saleoff.isDiscount);
    Deliver("lumetra.hard.package.5", "GPA.gems");
    EXPECT_EQ(Hard(), 10 + 560);
    EXPECT_TRUE(panels.shown.empty());
}

}  // namespace
}  // namespace glim
