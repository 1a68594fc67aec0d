/*
 * Hands the shared kill driver a per-process temporary directory, wiped before and after, so that
 * one run does not start from another run's leftovers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "purchase_kill_driver.h"

namespace glim {
namespace {

TEST(PurchaseKill, EveryPaidOrderIsGrantedOnceThoughTheRunIsKilledMidPurchase) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("glimmora_purchase_kill_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    test::RunPurchaseKills(dir, 200, 20000, 20261224);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace glim
