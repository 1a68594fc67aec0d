/*
 * Runs the simulated subscription service on its own and over a simulated store. The first test
 * varies the key given to Initialize and watches the service state and the log. The second follows
 * one purchase through the store and expects the service to count it. That takes an order: the
 * store is initialised and updated, the service started, the purchase confirmed and updated, and
 * then the synchronisation called.
 */
#include "sdk/sim_subscription_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "sdk/sim_store.h"

namespace {

TEST(SimSubscriptionService, StartsOnlyWithAWellFormedProjectKey) {
    struct Case {
        std::string key;
        bool starts;
    };
    const Case cases[] = {
        {"GlimmoraDevSubscriptionKey000001", true},
        {"", false},
        {"GlimmoraDevSubscriptionKey00000", false},   // 31 characters
        {"GlimmoraDevSubscriptionKey00000!", false},  // not alphanumeric
    };
    for (const auto& c : cases) {
        plat::LogCapture log;
        // Key checking needs no store, so a null one will do here.
        sdk::SimSubscriptionService service(nullptr);
        EXPECT_EQ(service.Initialize(c.key, plat::SubscriptionLaunchMode::AnalyticsOnly,
                                     plat::SubscriptionEnvironment::Production),
                  c.starts)
            << c.key;
        EXPECT_EQ(service.IsInitialized(), c.starts);
        if (!c.key.empty()) {
            EXPECT_FALSE(log.Contains(c.key)) << "the key stays out of the log";
        }
    }
}

TEST(SimSubscriptionService, SynchronisingReadsTheStoresLiveSubscriptions) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("glimmora_subscription_sync_" + std::to_string(::getpid()));
    // The directory name carries the process id, which can be reused, so leftovers from an earlier
    // run are cleared before the store opens.
    fs::remove_all(dir);
    plat::VirtualClock clock;
    auto config = sdk::SimStoreConfig::FromJson(
        {{"connect_delay", 0.0},
         {"products", {{"lumetra.premium.version.monthly", {{"price", 9.99}}}}}});
    sdk::SimStore store(config, dir, "com.lumetra.glimmora", clock);
    struct Done : plat::StoreListener {
        void OnInitialized() override {}
        void OnInitializeFailed(plat::InitializationFailureReason, const std::string&) override {}
        plat::PurchaseProcessingResult ProcessPurchase(const plat::Product&) override {
            return plat::PurchaseProcessingResult::Complete;
        }
        void OnPurchaseFailed(const plat::Product&, plat::PurchaseFailureReason) override {}
    } listener;
    store.Initialize(&listener,
                     {{"lumetra.premium.version.monthly", plat::ProductType::Subscription}});
    // With a connect delay of 0 this update completes the connection without the clock moving.
    store.Update(0.0);

    sdk::SimSubscriptionService service(&store);
    // Called before Initialize, this must leave the counter at 0, so the later count of 1 belongs
    // to the second call alone.
    service.SynchronizePurchases();
    EXPECT_EQ(service.SyncCount(), 0) << "not before it has started";
    ASSERT_TRUE(service.Initialize("GlimmoraDevSubscriptionKey000001",
                                   plat::SubscriptionLaunchMode::AnalyticsOnly,
                                   plat::SubscriptionEnvironment::Production));
    store.InitiatePurchase("lumetra.premium.version.monthly");
    store.ConfirmBuy();
    store.Update(0.0);
    // Capturing starts after the purchase, so the line looked for below has to come from the
    // synchronisation itself.
    plat::LogCapture log;
    service.SynchronizePurchases();
    EXPECT_EQ(service.SyncCount(), 1);
    EXPECT_EQ(service.ActiveAtLastSync(), 1);
    EXPECT_TRUE(log.Contains("synchronise purchases"));
    fs::remove_all(dir);
}

}  // namespace
