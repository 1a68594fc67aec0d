/*
 * Works out a match prize and pays it at most once per object. The static helpers keep the amounts
 * within int range. GrantMultiplier and Collect share booked_: whichever comes first books the
 * prize through Book, and later calls of either return false.
 */
#include "competition/result_reward.h"

#include <cmath>
#include <limits>

#include "competition/currency_reward.h"
#include "platform/preferences.h"
#include "progression/daily_mission_counters.h"
#include "services/tracking_names.h"

namespace glim {

int ResultReward::Prize(bool isWin, int rewardValue, double lostPercent) {
    if (rewardValue <= 0) return 0;
    if (isWin) return rewardValue;
    // A loss with lostPercent 0.25 and a reward of 150 gives 37.5, cut to 37.
    const double share = std::trunc(lostPercent * rewardValue);
    // The negated test also turns NaN into 0 before the cast to int.
    if (!(share > 0.0)) return 0;
    return share >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(share);
}

int ResultReward::InitialMultiplier(double multiplyAds) {
    const double whole = std::trunc(multiplyAds);
    // 2.9 gives 2, while 0.5, negatives and NaN give 1.
    if (!(whole >= 1.0)) return 1;
    return whole >= 1000.0 ? 1000 : static_cast<int>(whole);
}

int ResultReward::Multiplied(int reward, int multiplier) {
    // Widened before multiplying, since the product of two ints may not fit an int.
    const long long product = static_cast<long long>(reward) * multiplier;
    if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return product < 0 ? 0 : static_cast<int>(product);
}

ResultReward::ResultReward(const Services& services, bool isWin, int prize, std::string rewardType,
                           bool eventMatch)
    : services_(services),
      isWin_(isWin),
      rewardType_(std::move(rewardType)),
      placement_(eventMatch ? placement::event_result : placement::normal_result),
      plain_(prize),
      rewardCurrency_(prize) {}

bool ResultReward::GrantMultiplier(int multiplier) {
    if (booked_) return false;
    isX3_ = true;
    // Multiplies the plain prize, and must come before Book, which pays whatever rewardCurrency_
    // holds.
    rewardCurrency_ = Multiplied(plain_, multiplier);
    Book();
    return true;
}

bool ResultReward::Collect() {
    if (booked_) return false;
    Book();
    return true;
}

void ResultReward::Book() {
    // Set before the credit, so a call made back into this object while paying finds it booked.
    booked_ = true;
    // The mission counter gets the amount CreditCurrency returns, not the amount offered; without
    // preferences only the counting is skipped.
    const int paid = CreditCurrency(rewardType_, rewardCurrency_, placement_);
    if (services_.preferences) {
        DailyMissionCounters::CurrencyEarned(*services_.preferences, rewardType_, paid);
    }
}

}  // namespace glim
