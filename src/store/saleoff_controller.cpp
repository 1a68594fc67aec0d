/*
 * Works out the state of the sale-off from the remote campaign, the local clock and two stored
 * numbers: the unlock time and the advert count. GetDataSaleoff is the centre: the constructor's
 * hook, Start and DiscountUnlocked all take their answer from it. Adverts go through WatchAdsDone
 * into BuySuccess, which stores the unlock and passes on to DiscountUnlocked; a stored purchase
 * joins at that last step.
 */
#include "store/saleoff_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "state/hooks.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"
#include "state/world_time.h"

namespace glim {

SaleoffController* SaleoffController::instance = nullptr;

SaleoffController::SaleoffController(const Services& services) : services_(services) {
    // A second object takes neither the slot nor the hook, so the first one's hook stays in force.
    if (instance != nullptr) return;
    instance = this;
    Hooks::Get().refreshSaleoffDiscount = [this] {
        isDiscount = GetDataSaleoff().status == 1;
        return isDiscount;
    };
}

SaleoffController::~SaleoffController() {
    if (instance != this) return;
    instance = nullptr;
    // The hook captures this, so it must not remain callable after the object is gone.
    Hooks::Get().refreshSaleoffDiscount = nullptr;
}

std::optional<SaleOff> SaleoffController::Campaign() {
    auto* remote = RemoteConfigController::instance;
    return remote ? remote->saleOff : std::nullopt;
}

int SaleoffController::PercentOff(float discountRatio) {
    // Rounding matters because a float ratio is inexact: 0.8f gives about 19.9999988, which a
    // plain cast would turn into 19 instead of 20.
    return static_cast<int>(std::lround((1.0 - static_cast<double>(discountRatio)) * 100.0));
}

int64_t SaleoffController::Now() const {
    return services_.clock ? services_.clock->LocalUnixTime() : 0;
}

DataSaleoff SaleoffController::GetDataSaleoff() {
    DataSaleoff data;
    const auto campaign = Campaign();
    if (!campaign) return data;  // 4
    const int64_t t = Now();
    // Both bounds are exclusive: a time equal to the rounded start or end is already outside. The
    // stored unlock time is neither read nor cleared in that case.
    if (t <= WorldTime::RoundDownUnixTime(campaign->start_date) ||
        t >= WorldTime::RoundUpUnixTime(campaign->end_date)) {
        data.status = 3;
        return data;
    }
    auto* prefs = services_.preferences;
    const int64_t bought = prefs ? prefs->GetInt(DATE_BOUGHT_DISCOUNT) : 0;
    if (bought != 0) {
        // Widened to 64 bits before multiplying. With 30 minutes the length is 1800 s, so 600 s
        // after the unlock 1200 s are left. Negative minutes count as 0, which ends the discount
        // at once.
        const int64_t length = 60 * int64_t{std::max(campaign->minutes_off, 0)};
        // A device clock set back before the unlock ends the discount rather than lengthening it.
        const int64_t left = t < bought ? 0 : std::min(bought + length - t, length);
        if (left > 0) {
            data.status = 1;
            data.remainTime = static_cast<int>(left);
            return data;
        }
        // prefs cannot be null here, because a non-zero unlock time can only have come from it.
        // Zero is the stored form of "not unlocked".
        prefs->SetInt(DATE_BOUGHT_DISCOUNT, 0);
    }
    data.status = 2;
    return data;
}

int SaleoffController::GetRemainTime(int endTime) const {
    // Negative once endTime has passed. The subtraction is done in 64 bits and then clamped, so it
    // cannot wrap.
    const int64_t left = int64_t{endTime} - Now();
    return static_cast<int>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

void SaleoffController::Start() {
    if (started_ || instance != this) return;
    // Set before the checks, so a first call outside the campaign also uses up the single attempt.
    started_ = true;
    if (GetDataSaleoff().status != 2) return;
    auto* loader = LoadDataController::instance;
    if (!loader) {
        plat::Log().info("Sale-off: no content loader to fetch the popup's pictures");
        return;
    }
    // Status 2 is only returned when a campaign exists, hence no second check. The local copy must
    // live through the loop, which holds pointers to its strings.
    const auto campaign = Campaign();
    for (const std::string* url :
         {&campaign->url_title, &campaign->url_frame, &campaign->url_rope}) {
        if (!url->empty()) loader->LoadTextureDynamic(*url, [](Picture) {});
    }
}

int SaleoffController::VideosWatched() const {
    return services_.preferences ? services_.preferences->GetInt(NUMBER_VIDEO_WATCHED_DISCOUNT) : 0;
}

void SaleoffController::WatchAdsDone() {
    const auto campaign = Campaign();
    if (!campaign || !services_.preferences) return;
    const int watched = VideosWatched() + 1;
    // With 3 adverts needed, the first two store 1 and 2, and the third unlocks. A need of 1 or
    // less unlocks on the first.
    if (watched < campaign->video_number) {
        services_.preferences->SetInt(NUMBER_VIDEO_WATCHED_DISCOUNT, watched);
        return;
    }
    BuySuccess();
}

void SaleoffController::BuySuccess() {
    if (services_.preferences) {
        services_.preferences->SetInt(NUMBER_VIDEO_WATCHED_DISCOUNT, 0);
        // Stored before DiscountUnlocked, which reads this time back to decide whether the
        // discount is on.
        services_.preferences->SetInt(DATE_BOUGHT_DISCOUNT, static_cast<int>(Now()));
    }
    DiscountUnlocked();
}

void SaleoffController::DiscountUnlocked() {
    // Refreshed before the signal so that listeners already see the new value.
    isDiscount = GetDataSaleoff().status == 1;
    onDiscountUnlocked.Emit();
}

}  // namespace glim
