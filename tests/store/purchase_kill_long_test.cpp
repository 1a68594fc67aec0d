#include <gtest/gtest.h>
#include <unistd.h>

#include "purchase_kill_driver.h"

namespace glim {
namespace {

// The same as the normal run's kill test, five times over and with longer runs between kills.
TEST(PurchaseKillLong, ThousandKillsLeaveEveryPaidOrderGrantedOnce) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("glimmora_purchase_kill_long_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    test::RunPurchaseKills(dir, 1000, 60000, 7);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace glim
