/*
 * Lists the JSON fields of the daily reward records. The wheel and the login calendar each nest a
 * list of smaller records, which have their own entries here.
 */
#include "state/records/daily_reward.h"

#include "state/records/record_json.h"

namespace glim {

GLIM_JSON_RECORD(DailySpinRewardData, reward_type, value, ratio, type)
GLIM_JSON_RECORD(DailySpinData, dailySpinRewardData)
GLIM_JSON_RECORD(RewardDailyVip, rewardSoftCurrency, rewardHardCurrency)
GLIM_JSON_RECORD(GiftBox, scoreGift, rewardSoftCurrency, rewardHardCurrency)
GLIM_JSON_RECORD(RewardDailyLogin, type, value)
GLIM_JSON_RECORD(DailyLogin, start_date, end_date, rewards)
GLIM_JSON_RECORD(SortItemData, level, itemCount)

}  // namespace glim
