#pragma once
// Kills the purchase path at random moments: a child process runs the game's purchase
// controller over the simulated store and real SQLite preferences in one data directory and
// buys pack after pack; the parent SIGKILLs it at a random moment after it is under way. A
// final run then connects once more (the store delivers what was never confirmed), and every
// order the store took must be granted exactly once: each order id recorded once, the balances
// the starting ones plus every paid pack.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes/fake_device.h"
#include "platform/desktop/sqlite_preferences.h"
#include "platform/receipt_validator.h"
#include "sdk/sim_store.h"
#include "sdk/sim_store_vault.h"
#include "sdk/sim_subscription_service.h"
#include "state/remote_config_controller.h"
#include "state/state_test_support.h"
#include "store/iap_controller.h"

namespace glim::test {

namespace fs = std::filesystem;

inline constexpr const char* kKillPackage = "com.lumetra.glimmora";

// The products the runs buy: every currency pack, and the sale-off discount.
inline std::vector<std::string> KillProducts() {
    std::vector<std::string> ids;
    for (const auto& def : IAPController::Catalogue()) {
        if (def.type == plat::ProductType::Consumable) ids.push_back(def.id);
    }
    return ids;
}

// One run of the game's purchase path over `dir`: the services as the game wires them.
class PurchaseRun {
  public:
    explicit PurchaseRun(const fs::path& dir)
        : prefs_(dir / "prefs.db"),
          store_(StoreConfig(), dir / "simstore", kKillPackage, clock_),
          validator_(store_.PublicKeyBase64(), kKillPackage),
          subscriptions_(&store_) {
        // The catalogue is all a run needs of the built-in content.
        const fs::path detail =
            fs::path(GLIMMORA_CONTENT_DIR) / "builtin" / "remote" / "package_detail.json";
        std::ifstream in(detail);
        std::stringstream text;
        text << in.rdbuf();
        fake_.files.AddBuiltin("remote/package_detail.json", text.str());
        fake_.services.preferences = &prefs_;
        fake_.services.store = &store_;
        fake_.services.receiptValidator = &validator_;
        fake_.services.subscriptions = &subscriptions_;
        subscriptions_.Initialize("GlimmoraDevSubscriptionKey000001",
                                  plat::SubscriptionLaunchMode::AnalyticsOnly,
                                  plat::SubscriptionEnvironment::Production);
        remote_ = std::make_unique<RemoteConfigController>(fake_.services);
        iap_ = std::make_unique<IAPController>(fake_.services);
        iap_->InitializePurchasing();
        store_.Update(1.0);  // connected; purchases left unconfirmed come back now
    }

    void Buy(const std::string& product) {
        iap_->BuyPackage(product, "0.99", false);
        store_.ConfirmBuy();
        store_.Update(0.0);
    }

    plat::Preferences& prefs() { return prefs_; }
    const RemoteConfigController& remote() const { return *remote_; }

    static sdk::SimStoreConfig StoreConfig() {
        sdk::SimStoreConfig config;
        config.connect_delay = 0.0;
        for (const auto& def : IAPController::Catalogue()) config.products[def.id].price = 0.99;
        return config;
    }

  private:
    FakeServices fake_;
    plat::SqlitePreferences prefs_;
    plat::VirtualClock clock_;
    sdk::SimStore store_;
    plat::ReceiptValidator validator_;
    sdk::SimSubscriptionService subscriptions_;
    std::unique_ptr<RemoteConfigController> remote_;
    std::unique_ptr<IAPController> iap_;
};

// The child: says it is under way, then buys random products until it is killed.
[[noreturn]] inline void BuyUntilKilled(const fs::path& dir, uint32_t seed, int fd) {
    {
        PurchaseRun run(dir);
        const auto products = KillProducts();
        std::mt19937 rng(seed);
        char ready = 'r';
        if (::write(fd, &ready, 1) != 1) _exit(5);
        for (;;) {
            run.Buy(products[rng() % products.size()]);
            char bought = 'b';
            if (::write(fd, &bought, 1) != 1) _exit(5);
        }
    }
}

// Runs `cycles` kills, each a random 0 to `max_us` microseconds after the child is buying,
// then checks every order the store took against what the game granted.
inline void RunPurchaseKills(const fs::path& dir, int cycles, int max_us, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, max_us);
    for (int cycle = 0; cycle < cycles; ++cycle) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            BuyUntilKilled(dir, rng(), fds[1]);
        }
        ::close(fds[1]);
        char c = 0;
        ASSERT_EQ(::read(fds[0], &c, 1), 1) << "cycle " << cycle << ": the run did not start";
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::microseconds(delay(rng));
        while (std::chrono::steady_clock::now() < deadline) {
            while (::read(fds[0], &c, 1) == 1) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "cycle " << cycle << ": the run ended, " << status;
        ::close(fds[0]);
    }

    // The last run finishes what the killed ones left; then the books must balance.
    PurchaseRun last(dir);
    const auto vault = sdk::SimStoreVault::Open(dir / "simstore");
    ASSERT_NE(vault, nullptr);
    int64_t soft = 1000, hard = 10;
    std::vector<std::string> paid;
    for (const auto& order : vault->Orders()) {
        EXPECT_NE(order.state, "pending") << order.order_id << " was never confirmed";
        paid.push_back(order.order_id);
        bool isSoft = true;
        if (const auto pack =
                IAPController::PackOf(last.remote().packageDetail, order.product_id, &isSoft)) {
            (isSoft ? soft : hard) += pack->value;
        }
    }
    auto granted = last.prefs().GetStringList("IAP_ORDER_ID");
    auto sortedGranted = granted;
    std::sort(sortedGranted.begin(), sortedGranted.end());
    EXPECT_EQ(std::adjacent_find(sortedGranted.begin(), sortedGranted.end()), sortedGranted.end())
        << "an order was granted twice";
    std::sort(paid.begin(), paid.end());
    EXPECT_EQ(sortedGranted, paid) << "every paid order granted, and only those";
    EXPECT_EQ(last.prefs().GetInt("SOFT_CURRENCY_VALUE", 1000), soft);
    EXPECT_EQ(last.prefs().GetInt("HARD_CURRENCY_VALUE", 10), hard);
    EXPECT_FALSE(last.prefs().HasKey("IAP_GRANT_JOURNAL"));
    EXPECT_GT(paid.size(), static_cast<size_t>(cycles) / 4) << "the runs barely bought anything";
}

}  // namespace glim::test
