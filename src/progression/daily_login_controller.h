#pragma once
// The daily login calendar's campaign state: which day may be claimed (one per server day, in
// order, the next one early by advert), the claims and their doubling, and whether the calendar
// opens by itself on a home visit. Long-lived; the home screen's calendar and button are bound
// afresh on each visit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/records/daily_reward.h"
#include "state/services.h"

namespace glim {

enum class DailyElementStatus { notClaim = 0, canClaim = 1, nextClaim = 2, claimed = 3 };

class DailyLoginController {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static DailyLoginController* instance;
    static constexpr const char* NEXT_DATE_REWARD = "next_date_reward_event_";
    static constexpr const char* NUM_DAY_GET_GIFT = "num_day_get_gift";

    explicit DailyLoginController(const Services& services);
    ~DailyLoginController();
    DailyLoginController(const DailyLoginController&) = delete;
    DailyLoginController& operator=(const DailyLoginController&) = delete;

    // The calendar is decided only once the remote campaign is read and server time is known:
    // the built-in campaign would name another N key and reset the count.
    bool Ready() const;
    const DailyLogin& Campaign() const;
    bool HasCampaign() const;
    // N: the earliest server time the next day is free; 0 = never claimed in this campaign.
    int64_t NextDateReward() const;
    // K: days of the campaign claimed.
    int NumDayGetGift() const;

    // The due check of a home visit: with the tutorial done, a new campaign starts at day 1,
    // and the calendar is due when N has passed and one of the shown days is left.
    bool DueCheck(int dayViews);
    struct CheckResult {
        bool showButton = false;
        bool open = false;
    };
    // The due check within the campaign's dates (from the midnight before its start to the
    // midnight after its end); outside them, and before Ready, the button hides.
    CheckResult CheckReward(int dayViews);
    // The status of each shown day.
    std::vector<DailyElementStatus> Statuses(int dayViews) const;
    // The reward a claim pays now (day K), if one is left.
    std::optional<RewardDailyLogin> NextReward() const;
    // Claims day K: credits its reward (twice when doubled), K + 1, and when the day was free
    // N moves to the next server midnight. False when nothing can be claimed.
    bool Claim(bool doubled);

  private:
    int64_t Now() const;
    std::string NextDateKey() const;

    Services services_;
};

}  // namespace glim
