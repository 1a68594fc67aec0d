/*
 * Turns a reward request into one balance write through GameManager and one analytics event, both
 * using the same capped amount, and hands that amount back to the caller.
 */
#include "competition/currency_reward.h"

#include <limits>

#include "competition/competition_keys.h"
#include "match/match_hooks.h"
#include "platform/log.h"
#include "services/log_tracking_event.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"

namespace glim {

int CreditCurrency(const std::string& type, int amount, const std::string& placement) {
    GameManager* game = GameManager::instance;
    if (amount <= 0) return 0;
    if (game == nullptr) {
        plat::Log().warn("No game manager: a reward of {} {} for {} was not paid", amount, type,
                         placement);
        return 0;
    }
    const bool soft = type == competition_keys::kSoft;
    const int balance = soft ? game->softCurrencyChanged() : game->hardCurrencyChanged();
    const int room = std::numeric_limits<int>::max() - balance;
    // With a balance of 2147483600 the room is 47, so a reward of 100 pays 47. At a full balance
    // it pays 0, and that 0 is still stored and logged.
    const int paid = balance < 0 || amount <= room ? amount : room;
    if (soft) {
        game->softCurrencyChanged(balance + paid);
    } else {
        game->hardCurrencyChanged(balance + paid);
    }
    if (LogTrackingEvent* log = LogTrackingEvent::instance) {
        log->LogSource(soft ? val::cash : val::gem, placement, paid);
    } else {
        Skipped("LogTrackingEvent");
    }
    return paid;
}

}  // namespace glim
