#pragma once
// Daily spin, VIP gift, gift box, login calendar and item-order records.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// One segment of the daily wheel.
struct DailySpinRewardData {
    std::string reward_type;
    int value = 0;
    int ratio = 0;  // percent
    std::string type;
    bool operator==(const DailySpinRewardData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(DailySpinRewardData)

// Remote "daily_spin_values": segments in wheel order.
struct DailySpinData {
    std::vector<DailySpinRewardData> dailySpinRewardData;
    bool operator==(const DailySpinData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(DailySpinData)

// Remote "reward_daily_vip".
struct RewardDailyVip {
    int rewardSoftCurrency = 0;
    int rewardHardCurrency = 0;
    bool operator==(const RewardDailyVip&) const = default;
};
GLIM_DECLARE_JSON_RECORD(RewardDailyVip)

// Remote "gift_box".
struct GiftBox {
    int scoreGift = 0;
    int rewardSoftCurrency = 0;
    int rewardHardCurrency = 0;
    bool operator==(const GiftBox&) const = default;
};
GLIM_DECLARE_JSON_RECORD(GiftBox)

// One day of the login calendar.
struct RewardDailyLogin {
    std::string type;  // "SOFT", otherwise hard
    int value = 0;
    bool operator==(const RewardDailyLogin&) const = default;
};
GLIM_DECLARE_JSON_RECORD(RewardDailyLogin)

// Remote "daily_login": the login calendar.
struct DailyLogin {
    int start_date = 0;
    int end_date = 0;
    std::vector<RewardDailyLogin> rewards;
    bool operator==(const DailyLogin&) const = default;
};
GLIM_DECLARE_JSON_RECORD(DailyLogin)

// Remote "sort_item": opening order of item lists for new players.
struct SortItemData {
    int level = 0;
    int itemCount = 0;
    bool operator==(const SortItemData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(SortItemData)

}  // namespace glim
