/*
 * Raises one of the two currency balances through the player state, then reports the gain to
 * analytics.
 */
#include "store/currency_credit.h"

#include <algorithm>
#include <climits>

#include "platform/log.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "store/store_seam.h"

namespace glim::store {

void Credit(bool soft, int amount, const std::string& placement) {
    if (amount <= 0) return;
    auto* game = GameManager::instance;
    if (!game) {
        plat::Log().warn("Store: no player state to credit {} {}", amount, soft ? "cash" : "gems");
        return;
    }
    // Called without an argument these read the balance; with one they store it.
    const int balance = soft ? game->softCurrencyChanged() : game->hardCurrencyChanged();
    // Summed in a wider type, so 2147483600 + 100 stops at 2147483647 instead of overflowing.
    const int total =
        static_cast<int>(std::min<long long>(static_cast<long long>(balance) + amount, INT_MAX));
    if (soft)
        game->softCurrencyChanged(total);
    else
        game->hardCurrencyChanged(total);
    seam::LogSource(soft ? val::cash : val::gem, placement, amount);
}

}  // namespace glim::store
