/*
 * Takes a simulated store through connecting, buying, redelivery, restoring and restarts, and
 * checks its receipts with the validator from the platform code. Connect and Buy wrap the usual
 * sequence: requests and dialog choices are made first, and a following Update hands the outcome
 * to the recording Listener. Orders and keys live in a folder per test, so a second store on the
 * same folder stands for the next run, while one on another folder has its own key. Subscription
 * dates follow the fixture's virtual clock, which moves only when a test advances it.
 */
#include "sdk/sim_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/fake_store.h"
#include "platform/log.h"
#include "platform/receipt_validator.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPackage = "com.lumetra.glimmora";
constexpr const char* kGems = "lumetra.hard.package.3";
constexpr const char* kStarter = "lumetra.starter.pack";
constexpr const char* kWeekly = "lumetra.premium.version.weekly";
constexpr int64_t kDay = 86400;

const std::vector<plat::ProductDefinition> kCatalogue = {
    {kGems, plat::ProductType::Consumable},
    {kStarter, plat::ProductType::NonConsumable},
    {kWeekly, plat::ProductType::Subscription},
    {"lumetra.sale.off.pack", plat::ProductType::NonConsumable},  // registered, not on sale
};

// Records what the store reports, in order of arrival, so tests can count deliveries as well as
// inspect them. The store is given a plain pointer to it, so each test declares its Listener
// before the store and thereby destroys it afterwards.
class Listener : public plat::StoreListener {
  public:
    int initialized = 0;
    std::vector<std::string> init_failures;
    std::vector<plat::Product> processed;
    std::vector<std::pair<std::string, plat::PurchaseFailureReason>> failures;
    // Returned for each delivery. Complete lets the store finish the purchase; Pending leaves it
    // open, so it is delivered again on the next run.
    plat::PurchaseProcessingResult answer = plat::PurchaseProcessingResult::Complete;

    void OnInitialized() override { ++initialized; }
    void OnInitializeFailed(plat::InitializationFailureReason r, const std::string&) override {
        init_failures.push_back(plat::ToString(r));
    }
    plat::PurchaseProcessingResult ProcessPurchase(const plat::Product& p) override {
        processed.push_back(p);
        return answer;
    }
    void OnPurchaseFailed(const plat::Product& p, plat::PurchaseFailureReason r) override {
        failures.emplace_back(p.definition.id, r);
    }
};

// The patch merges key by key, so a test names only what it changes: {"connect_error": ...} keeps
// the 0.5 second delay and the three prices. A null value in the patch would remove a key instead
// of setting it.
sdk::SimStoreConfig Config(nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json sim = {{"connect_delay", 0.5},
                          {"products",
                           {{kGems, {{"price", 4.99}}},
                            {kStarter, {{"price", 1.99}}},
                            {kWeekly, {{"price", 2.99}}}}}};
    sim.merge_patch(extra);
    return sdk::SimStoreConfig::FromJson(sim);
}

// A file that cannot be opened also reads as an empty string, so a caller that must tell the two
// apart has to check for emptiness.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SimStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name and process id give each test its own folder, so tests running at the same
        // time in separate processes do not share orders or keys.
        dir_ = fs::temp_directory_path() /
               ("glimmora_simstore_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The 0.6 second step passes the configured 0.5 second delay, so the connection is settled by
    // the first Update. The second one, with no time added, gives purchases left over from an
    // earlier run their turn to be delivered. An empty dir means the fixture's own folder.
    std::unique_ptr<sdk::SimStore> Connect(Listener& l, sdk::SimStoreConfig config = Config(),
                                           const fs::path& dir = {}) {
        auto store =
            std::make_unique<sdk::SimStore>(config, dir.empty() ? dir_ : dir, kPackage, clock_);
        store->Initialize(&l, kCatalogue);
        store->Update(0.6);
        store->Update(0.0);
        return store;
    }

    // Buys through the confirm dialog; returns the receipt handed to the game.
    std::string Buy(sdk::SimStore& store, Listener& l, const std::string& id) {
        // The purchase takes three steps: the request opens the dialog, the confirmation settles
        // it, and Update delivers it to the listener.
        store.InitiatePurchase(id);
        EXPECT_TRUE(store.DialogProduct().has_value()) << id;
        store.ConfirmBuy();
        store.Update(0.0);
        EXPECT_FALSE(l.processed.empty()) << id;
        // The expectation above does not stop the test, and calling back() on an empty vector is
        // undefined, so the empty case is handled here too.
        return l.processed.empty() ? "" : l.processed.back().receipt;
    }

    fs::path dir_;
    plat::VirtualClock clock_;
};

TEST_F(SimStoreTest, ConnectFailureReportsItsReason) {
    struct Case {
        nlohmann::json sim;
        std::vector<plat::ProductDefinition> catalogue;
        const char* reason;
    };
    // The last row needs no configured error: its only product has no entry in the store's
    // settings, so nothing in the catalogue can be sold.
    const Case cases[] = {
        {{{"connect_error", "AppNotKnown"}}, kCatalogue, "AppNotKnown"},
        {{{"connect_error", "PurchasingUnavailable"}}, kCatalogue, "PurchasingUnavailable"},
        {nlohmann::json::object(),
         {{"lumetra.unknown", plat::ProductType::Consumable}},
         "NoProductsAvailable"},
    };
    for (const auto& c : cases) {
        Listener l;
        sdk::SimStore store(Config(c.sim), dir_, kPackage, clock_);
        store.Initialize(&l, c.catalogue);
        store.Update(0.6);
        EXPECT_EQ(l.init_failures, std::vector<std::string>{c.reason});
        EXPECT_EQ(l.initialized, 0);
        EXPECT_FALSE(store.IsInitialized());
        // Buying after a failed connection still has to get an answer: the failure comes through
        // OnPurchaseFailed rather than the request being dropped.
        store.InitiatePurchase(kGems);
        store.Update(0.0);
        ASSERT_EQ(l.failures.size(), 1u);
        EXPECT_EQ(l.failures[0].second, plat::PurchaseFailureReason::PurchasingUnavailable);
    }
}

TEST_F(SimStoreTest, CatalogueCarriesPricesAndAvailability) {
    Listener l;
    auto store = Connect(l);
    ASSERT_EQ(l.initialized, 1);
    const auto gems = store->FindProduct(kGems);
    ASSERT_TRUE(gems.has_value());
    EXPECT_EQ(gems->metadata.localized_price_string, "$4.99");
    EXPECT_EQ(gems->metadata.iso_currency_code, "USD");
    EXPECT_TRUE(gems->available_to_purchase);
    EXPECT_FALSE(gems->has_receipt);
    // A registered product without a price entry is still found but cannot be bought; an id
    // outside the catalogue is not found at all. The two results must stay distinct.
    EXPECT_FALSE(store->FindProduct("lumetra.sale.off.pack")->available_to_purchase);
    EXPECT_FALSE(store->FindProduct("lumetra.premium.package").has_value()) << "not registered";
}

TEST_F(SimStoreTest, PurchaseEndsInAReceiptTheGameVerifies) {
    Listener l;
    plat::LogCapture log;
    auto store = Connect(l);
    const std::string receipt = Buy(*store, l, kGems);
    const plat::ReceiptValidator validator(store->PublicKeyBase64(), kPackage);
    plat::ReceiptError error{};
    const auto valid = validator.Validate(receipt, kGems, &error);
    ASSERT_TRUE(valid.has_value()) << plat::ToString(error);
    EXPECT_EQ(valid->product_id, kGems);
    EXPECT_EQ(valid->package_name, kPackage);
    EXPECT_EQ(valid->store, "GooglePlay");
    EXPECT_EQ(valid->order_id, l.processed[0].transaction_id);
    // The clock has not moved since the purchase, so the present time, turned from seconds into
    // milliseconds, must match the receipt exactly.
    EXPECT_EQ(valid->purchase_time_ms, static_cast<int64_t>(clock_.UtcNow() * 1000));
    EXPECT_FALSE(store->FindProduct(kGems)->has_receipt) << "a completed consumable is used up";

    // The signing key stays in the store's folder, owner-only, and out of receipts and logs.
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "signing_key").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: a regular file with mode
    // 0100600 gives 0600, which lets only the owner read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Trailing newlines are stripped because the searches below look for the key itself; with a
    // newline attached they would miss a key embedded in other text.
    std::string secret = ReadAll(dir_ / "signing_key");
    while (!secret.empty() && secret.back() == '\n') secret.pop_back();
    // An empty string is found at position 0 of any string, so without this check the searches
    // below would fail for a reason that has nothing to do with a leaked key.
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(receipt.find(secret), std::string::npos);
    EXPECT_EQ(ReadAll(dir_ / "orders.json").find(secret), std::string::npos);
    EXPECT_EQ(log.Count(secret), 0u);
    // Compares the first 44 characters with the whole published key, so whatever follows them in
    // the file, such as a line end, does not count.
    EXPECT_EQ(ReadAll(dir_ / "public_key").substr(0, 44), store->PublicKeyBase64());
}

TEST_F(SimStoreTest, CancelAndConfiguredErrorsReportPurchaseFailed) {
    struct Case {
        nlohmann::json sim;
        bool cancel;
        plat::PurchaseFailureReason reason;
    };
    const Case cases[] = {
        {nlohmann::json::object(), true, plat::PurchaseFailureReason::UserCancelled},
        {{{"purchase_error", "PaymentDeclined"}},
         false,
         plat::PurchaseFailureReason::PaymentDeclined},
    };
    for (const auto& c : cases) {
        // Clears the previous case's orders and keys, so each case starts from a new store.
        fs::remove_all(dir_);
        Listener l;
        auto store = Connect(l, Config(c.sim));
        store->InitiatePurchase(kGems);
        c.cancel ? store->CancelBuy() : store->ConfirmBuy();
        store->Update(0.0);
        EXPECT_TRUE(l.processed.empty());
        ASSERT_EQ(l.failures.size(), 1u);
        EXPECT_EQ(l.failures[0], std::make_pair(std::string(kGems), c.reason));
        EXPECT_FALSE(store->DialogProduct().has_value());
    }
}

TEST_F(SimStoreTest, PurchaseTheStoreCannotKeepIsNotTaken) {
    Listener l;
    auto store = Connect(l);
    // Made after connecting, so that only the saving of the order fails and not the start of the
    // store. The entry inside keeps the obstacle from being an empty directory, which a plain
    // remove would clear.
    fs::create_directories(dir_ / "orders.json" / "in_the_way");  // the orders file cannot land
    store->InitiatePurchase(kStarter);
    store->ConfirmBuy();
    store->Update(0.0);
    EXPECT_TRUE(l.processed.empty()) << "the game must not grant what the store did not keep";
    ASSERT_EQ(l.failures.size(), 1u);
    EXPECT_EQ(l.failures[0].second, plat::PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_FALSE(store->FindProduct(kStarter)->has_receipt);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "temporary left behind: " << entry.path();
    }
}

// The store's folder or its key files as links planted in the data directory: nothing is
// written through them, and no foreign folder has its mode changed.
TEST_F(SimStoreTest, LinksInTheStoreFolderAreNeverWrittenThrough) {
    // Lies beside dir_ and not inside it, so TearDown does not remove it and the test has to do so
    // at its end.
    const fs::path foreign = dir_.string() + "_foreign";
    fs::create_directories(foreign);
    // These bits make 0744, which differs from an owner-only mode. If the store tightened
    // permissions through the link, the comparison below would show it.
    fs::permissions(foreign, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    const auto mode = fs::status(foreign).permissions();
    fs::create_directories(dir_.parent_path());
    fs::create_directory_symlink(foreign, dir_);
    {
        Listener l;
        plat::LogCapture log;
        auto store = Connect(l);
        EXPECT_GE(log.Count("Store: cannot use its folder"), 1u);
        EXPECT_EQ(l.initialized, 0);
        EXPECT_EQ(l.init_failures, std::vector<std::string>{"PurchasingUnavailable"});
    }
    EXPECT_TRUE(fs::is_empty(foreign));
    EXPECT_EQ(fs::status(foreign).permissions(), mode);
    // A folder of its own, but the published key is a link to a foreign file.
    fs::remove(dir_);
    fs::create_directories(dir_);
    std::ofstream(foreign / "theirs.txt") << "theirs";
    fs::create_symlink(foreign / "theirs.txt", dir_ / "public_key");
    Listener l;
    auto store = Connect(l);
    EXPECT_EQ(l.initialized, 1) << "the store still works; only the link is refused";
    EXPECT_EQ(ReadAll(foreign / "theirs.txt"), "theirs");
    fs::remove_all(foreign);
}

TEST_F(SimStoreTest, ForgedOrTamperedReceiptsAreRejected) {
    Listener l;
    auto store = Connect(l);
    const std::string good = Buy(*store, l, kStarter);
    const std::string key = store->PublicKeyBase64();

    // The same purchase from another store (another key) and for another package.
    Listener other_l;
    // The extra stores use subfolders of dir_, so each makes its own key and TearDown still
    // removes them all.
    auto other = Connect(other_l, Config(), dir_ / "other");
    const std::string foreign = Buy(*other, other_l, kStarter);
    Listener pkg_l;
    auto pkg_store = Connect(pkg_l, Config({{"package_name", "com.other.game"}}), dir_ / "pkg");
    // Holds the key of the store that signs for the other package, so the signature matches and
    // the package name is the one thing left to reject.
    const plat::ReceiptValidator pkg_validator(pkg_store->PublicKeyBase64(), kPackage);

    std::string edited = good;
    const auto at = edited.find("purchaseTime");
    ASSERT_NE(at, std::string::npos);
    // The offset counts from the start of the 12-letter name, so 16 lands four characters after
    // its end. Writing '2' over a '1' and '1' over anything else guarantees a changed byte, and
    // the length stays the same.
    edited[at + 16] = edited[at + 16] == '1' ? '2' : '1';  // one digit of the time

    // Signs receipts with a purchase state of the test's choosing. Its rows are checked against
    // its own public key, so the signature passes and the state alone (2 for refunded, 4 for
    // pending) decides the result.
    const plat::FakeReceiptSigner signer;
    auto envelope = nlohmann::json::parse(good);
    envelope["Signature"] = "not a signature!";
    const std::string unsigned_receipt = envelope.dump();

    struct Case {
        const char* name;
        std::string receipt;
        std::string key;
        std::string product;
        plat::ReceiptError error;
    };
    // Each row spoils one thing and leaves the rest valid, so the expected error names that check.
    // In "another product", for example, the receipt and key are genuine and only the requested id
    // differs, which gives WrongProduct and not BadSignature.
    const Case cases[] = {
        {"genuine", good, key, kStarter, plat::ReceiptError::None},
        {"one byte edited", edited, key, kStarter, plat::ReceiptError::BadSignature},
        {"another key", foreign, key, kStarter, plat::ReceiptError::BadSignature},
        {"another product", good, key, kGems, plat::ReceiptError::WrongProduct},
        {"not a receipt", "{\"Payload\":1}", key, kStarter, plat::ReceiptError::Malformed},
        {"no key configured", good, "", kStarter, plat::ReceiptError::NoKey},
        {"refunded", signer.Receipt(kStarter, "SIM.1", kPackage, 2), signer.PublicKeyBase64(),
         kStarter, plat::ReceiptError::NotPurchased},
        {"payment pending", signer.Receipt(kStarter, "SIM.1", kPackage, 4),
         signer.PublicKeyBase64(), kStarter, plat::ReceiptError::PaymentPending},
        {"signature not base64", unsigned_receipt, key, kStarter, plat::ReceiptError::BadSignature},
    };
    for (const auto& c : cases) {
        const plat::ReceiptValidator validator(c.key, kPackage);
        plat::ReceiptError error{};
        const auto result = validator.Validate(c.receipt, c.product, &error);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(result.has_value(), c.error == plat::ReceiptError::None) << c.name;
    }
    plat::ReceiptError error{};
    EXPECT_FALSE(pkg_validator.Validate(Buy(*pkg_store, pkg_l, kStarter), kStarter, &error));
    EXPECT_EQ(error, plat::ReceiptError::WrongPackage);
}

TEST_F(SimStoreTest, ReplayedPurchaseCarriesTheSameOrderId) {
    std::string order_id;
    {
        Listener l;
        l.answer = plat::PurchaseProcessingResult::Pending;  // the game stops before confirming
        auto store = Connect(l);
        Buy(*store, l, kGems);
        order_id = l.processed.at(0).transaction_id;
        // Unlike a completed consumable, a pending one keeps its receipt, and that open purchase
        // blocks a second one of the same product.
        EXPECT_TRUE(store->FindProduct(kGems)->has_receipt);
        store->InitiatePurchase(kGems);
        store->Update(0.0);
        ASSERT_EQ(l.failures.size(), 1u);
        EXPECT_EQ(l.failures[0].second, plat::PurchaseFailureReason::ExistingPurchasePending);
    }
    Listener l;
    auto store = Connect(l);  // the next run
    // Nothing was bought in this run: the delivery comes from the updates inside Connect. The new
    // listener answers Complete, which finally uses the consumable up.
    ASSERT_EQ(l.processed.size(), 1u);
    const plat::ReceiptValidator validator(store->PublicKeyBase64(), kPackage);
    const auto replay = validator.Validate(l.processed[0].receipt, kGems);
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->order_id, order_id);
    EXPECT_FALSE(store->FindProduct(kGems)->has_receipt) << "completed on redelivery";

    Listener d;
    auto twice = Connect(d, Config({{"duplicate_delivery", true}}), dir_ / "dup");
    Buy(*twice, d, kGems);
    // Both deliveries carry one transaction id, which is what lets a game recognise the second and
    // grant the goods once.
    ASSERT_EQ(d.processed.size(), 2u);
    EXPECT_EQ(d.processed[0].transaction_id, d.processed[1].transaction_id);
}

TEST_F(SimStoreTest, SubscriptionRecordsFollowTheStoreClock) {
    struct Case {
        const char* name;
        nlohmann::json sim;
        int64_t after;
        bool subscribed;
        bool trial;
        int64_t expires_after_purchase;
    };
    // The trial lasts 3 days and each paid period 7. On day 4 an active subscription has renewed
    // once, so it runs to 3 + 7 = 10 days after purchase, while one without renewal ended on day
    // 3. The forced expiry puts the end at the moment of asking, here day 1, and still reports the
    // trial.
    const Case cases[] = {
        {"in the trial", nlohmann::json::object(), 1 * kDay, true, true, 3 * kDay},
        {"renewed after the trial", nlohmann::json::object(), 4 * kDay, true, false, 10 * kDay},
        {"cancelled in the trial", {{"auto_renew", false}}, 4 * kDay, false, false, 3 * kDay},
        {"expired by settings", {{"subscriptions_expired", true}}, 1 * kDay, false, true, 1 * kDay},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir_);
        plat::VirtualClock start;
        // The previous case advanced the clock. Assigning a fresh one resets it in place before
        // the next store is built on it.
        clock_ = start;
        Listener l;
        auto store = Connect(l, Config(c.sim));
        EXPECT_FALSE(store->GetSubscriptionInfo(kWeekly).has_value()) << "no receipt yet";
        Buy(*store, l, kWeekly);
        // Taken before the clock moves on, since the expected expiry is counted from the purchase
        // and not from the time of the query.
        const int64_t bought = clock_.UtcUnixTime();
        clock_.Advance(static_cast<double>(c.after));
        const auto info = store->GetSubscriptionInfo(kWeekly);
        ASSERT_TRUE(info.has_value()) << c.name;
        EXPECT_EQ(info->is_subscribed, c.subscribed) << c.name;
        EXPECT_EQ(info->is_expired, !c.subscribed) << c.name;
        EXPECT_EQ(info->is_free_trial, c.trial) << c.name;
        EXPECT_EQ(info->expire_date - bought, c.expires_after_purchase) << c.name;
        EXPECT_FALSE(store->GetSubscriptionInfo(kGems).has_value()) << "not a subscription";
    }
}

TEST_F(SimStoreTest, RestoreOnlyOnAppleDevices) {
    struct Case {
        const char* platform;
        bool ok;
        size_t redelivered;
    };
    // Both platforms must answer the callback; Android answers with false and delivers nothing. On
    // the iPhone one delivery is expected from two purchases, because only the non-consumable is
    // restored.
    const Case cases[] = {{"android", false, 0}, {"iphone", true, 1}};
    for (const auto& c : cases) {
        fs::remove_all(dir_);
        Listener l;
        auto store = Connect(l, Config({{"platform", c.platform}}));
        Buy(*store, l, kStarter);
        Buy(*store, l, kGems);  // consumables are never restored
        // Drops the deliveries made by the two purchases, so the count below covers the restore
        // alone.
        l.processed.clear();
        std::optional<bool> result;
        store->RestoreTransactions([&](bool ok, const std::string&) { result = ok; });
        store->Update(0.0);
        EXPECT_EQ(result, std::optional<bool>(c.ok)) << c.platform;
        ASSERT_EQ(l.processed.size(), c.redelivered) << c.platform;
        if (c.redelivered) {
            EXPECT_EQ(l.processed[0].definition.id, kStarter);
        }
    }
}

TEST_F(SimStoreTest, OwnedProductsCannotBeBoughtAgainAndSurviveARestart) {
    {
        Listener l;
        auto store = Connect(l);
        Buy(*store, l, kStarter);
        // No confirmation follows: the refusal must come from the request itself, because the
        // product is already owned.
        store->InitiatePurchase(kStarter);
        store->Update(0.0);
        ASSERT_EQ(l.failures.size(), 1u);
        EXPECT_EQ(l.failures[0].second, plat::PurchaseFailureReason::DuplicateTransaction);
    }
    // Spoils the key between runs while leaving the orders file alone. The next store has to
    // recover with a new key, and the old receipt would not verify against it.
    std::ofstream(dir_ / "signing_key", std::ios::trunc) << "damaged";
    Listener l;
    auto store = Connect(l);
    EXPECT_TRUE(store->FindProduct(kStarter)->has_receipt);
    // Uses the key the restarted store publishes, so this passes only if the kept order is signed
    // again to match it.
    EXPECT_TRUE(plat::ReceiptValidator(store->PublicKeyBase64(), kPackage)
                    .Validate(store->FindProduct(kStarter)->receipt, kStarter))
        << "a new key re-signs the kept orders";
}

}  // namespace
