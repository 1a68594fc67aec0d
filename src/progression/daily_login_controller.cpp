/*
 * Runs the login calendar on two stored numbers: the time from which the next day is free, and the
 * count of days claimed. A home visit calls CheckReward, which tests the campaign dates and then
 * asks DueCheck; Statuses gives the picture of the days, and NextReward and Claim handle the
 * payout. Claim does not test whether the day is free, so the choice between a free claim and one
 * by advert lies with its caller. The calls that decide or pay wait for Ready.
 */
#include "progression/daily_login_controller.h"

#include <algorithm>
#include <limits>

#include "platform/preferences.h"
#include "progression/daily_calls.h"
#include "progression/progression_keys.h"
#include "services/tracking_names.h"
#include "state/remote_config_controller.h"
#include "state/world_time.h"

namespace glim {

namespace keys = progression_keys;

DailyLoginController* DailyLoginController::instance = nullptr;

namespace {
// Campaign returns a reference, so its fallback must outlive the call.
const DailyLogin kNoCampaign{};
}

DailyLoginController::DailyLoginController(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

DailyLoginController::~DailyLoginController() {
    if (instance == this) instance = nullptr;
}

bool DailyLoginController::Ready() const {
    return RemoteConfigController::instance != nullptr &&
           RemoteConfigController::instance->isInitialize && WorldTime::instance != nullptr &&
           WorldTime::instance->currentState == WorldTime::State::Success;
}

const DailyLogin& DailyLoginController::Campaign() const {
    auto* remote = RemoteConfigController::instance;
    return remote != nullptr ? remote->dailyLogin : kNoCampaign;
}

bool DailyLoginController::HasCampaign() const {
    return !Campaign().rewards.empty();
}

std::string DailyLoginController::NextDateKey() const {
    // The start date is part of the key, so a new campaign reads an unwritten key and gets 0,
    // which DueCheck takes as a fresh start. A start_date of 1000 gives
    // "next_date_reward_event_1000".
    return NEXT_DATE_REWARD + std::to_string(Campaign().start_date);
}

int64_t DailyLoginController::NextDateReward() const {
    return services_.preferences->GetInt(NextDateKey(), 0);
}

int DailyLoginController::NumDayGetGift() const {
    return services_.preferences->GetInt(NUM_DAY_GET_GIFT, 0);
}

int64_t DailyLoginController::Now() const {
    return WorldTime::instance != nullptr ? WorldTime::instance->GetCurrentUnixTime() : 0;
}

bool DailyLoginController::DueCheck(int dayViews) {
    if (!Ready() || services_.preferences->GetInt(keys::kIsTutDone, 0) != 1) return false;
    // The count's key is shared by all campaigns, so a count left by an earlier one is cleared
    // here, before it is read below. This check therefore writes to the preferences and is not a
    // pure query.
    if (NextDateReward() == 0) services_.preferences->SetInt(NUM_DAY_GET_GIFT, 0);
    // Only days that have a view can be claimed: a longer campaign never opens an empty calendar.
    const int shown = std::min(static_cast<int>(Campaign().rewards.size()), std::max(dayViews, 0));
    // With 7 rewards and 5 views, shown is 5, so a count of 5 ends the calendar although two
    // rewards remain.
    return NextDateReward() < Now() && NumDayGetGift() < shown;
}

DailyLoginController::CheckResult DailyLoginController::CheckReward(int dayViews) {
    CheckResult result;
    if (!Ready() || !HasCampaign()) return result;
    const int64_t now = Now();
    const DailyLogin& campaign = Campaign();
    if (now < WorldTime::RoundDownUnixTime(campaign.start_date) ||
        now > WorldTime::RoundUpUnixTime(campaign.end_date)) {
        return result;
    }
    result.showButton = services_.preferences->GetInt(keys::kIsTutDone, 0) == 1;
    // Asked only after the date test, so a visit outside the campaign never resets the count.
    result.open = DueCheck(dayViews);
    return result;
}

std::vector<DailyElementStatus> DailyLoginController::Statuses(int dayViews) const {
    std::vector<DailyElementStatus> statuses;
    const int shown = std::min(static_cast<int>(Campaign().rewards.size()), std::max(dayViews, 0));
    const int claimed = NumDayGetGift();
    // Only the first unclaimed day depends on this. With 2 claimed of 4 shown the list is claimed,
    // claimed, then canClaim or nextClaim, then notClaim.
    const bool free = NextDateReward() < Now();
    for (int i = 0; i < shown; ++i) {
        if (i < claimed) {
            statuses.push_back(DailyElementStatus::claimed);
        } else if (i == claimed) {
            statuses.push_back(free ? DailyElementStatus::canClaim : DailyElementStatus::nextClaim);
        } else {
            statuses.push_back(DailyElementStatus::notClaim);
        }
    }
    return statuses;
}

std::optional<RewardDailyLogin> DailyLoginController::NextReward() const {
    const int claimed = NumDayGetGift();
    const auto& rewards = Campaign().rewards;
    // The stored count can be past the end of the list, for instance once the last day is claimed.
    if (claimed < 0 || claimed >= static_cast<int>(rewards.size())) return std::nullopt;
    return rewards[static_cast<size_t>(claimed)];
}

bool DailyLoginController::Claim(bool doubled) {
    const auto reward = NextReward();
    if (!Ready() || !reward) return false;
    // Multiplied in 64 bits and capped: 1,500,000,000 doubled is 3,000,000,000, which pays
    // 2,147,483,647 instead of overflowing.
    const int amount = static_cast<int>(std::min<int64_t>(
        static_cast<int64_t>(reward->value) * (doubled ? 2 : 1), std::numeric_limits<int>::max()));
    // Paying comes before the two writes, so a failed credit leaves the count and the time as they
    // were and the day can be claimed again.
    if (!daily_calls::Credit(reward->type, amount, placement::daily_login)) return false;
    auto* prefs = services_.preferences;
    prefs->SetInt(NUM_DAY_GET_GIFT, NumDayGetGift() + 1);
    // A day claimed early by advert leaves N: the next day is again offered by advert until then.
    const int64_t now = Now();
    if (NextDateReward() < now) {
        prefs->SetInt(NextDateKey(), static_cast<int>(WorldTime::RoundUpUnixTime(now)));
    }
    return true;
}

}  // namespace glim
