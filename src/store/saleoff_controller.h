#pragma once
// The sale-off campaign: whether the discount is on, unlocking it (bought or by rewarded
// adverts), and how long it and the campaign have left. Lives for the whole run; the home
// screen's button and popup show what it decides.
#include <cstdint>
#include <optional>

#include "engine/signal.h"
#include "state/records/package_detail.h"
#include "state/services.h"
#include "store/store_names.h"

namespace glim {

struct DataSaleoff {
    // 1 discount active, 2 campaign running without the discount, 3 outside the campaign,
    // 4 no campaign.
    int status = 4;
    int remainTime = 0;  // seconds of discount left (status 1)
};

class SaleoffController {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static SaleoffController* instance;
    static constexpr const char* DATE_BOUGHT_DISCOUNT = store::kDateBoughtDiscountKey;
    static constexpr const char* NUMBER_VIDEO_WATCHED_DISCOUNT =
        store::kNumberVideoWatchedDiscountKey;

    explicit SaleoffController(const Services& services);
    ~SaleoffController();
    SaleoffController(const SaleoffController&) = delete;
    SaleoffController& operator=(const SaleoffController&) = delete;

    // The discount was on at the last status check (the content loader asks before pricing).
    bool isDiscount = false;

    // Heard by the home screen's sale-off button (its countdown starts) and popup (it closes).
    eng::Signal<> onDiscountUnlocked;

    // Once per run: while the campaign runs without the discount, the popup's pictures are
    // fetched so that they are cached when it opens.
    void Start();
    // The status now, from the device's local clock. A discount whose time is over, or that
    // lies in the device clock's future, is cleared.
    DataSaleoff GetDataSaleoff();
    // Seconds from the device's local time now to `endTime`.
    int GetRemainTime(int endTime) const;
    // Adverts watched toward the discount.
    int VideosWatched() const;
    // A rewarded advert toward the discount was earned: counted, or the discount unlocked
    // when it was the last one needed.
    void WatchAdsDone();
    // Unlocks the discount now: the advert count back to 0, the time stored, the screens told.
    void BuySuccess();
    // The discount's purchase is stored (by the purchase controller): the screens are told.
    void DiscountUnlocked();

    // The campaign record, if there is one.
    static std::optional<SaleOff> Campaign();
    // What the item badges and the button read: the share taken off the prices, in percent.
    static int PercentOff(float discountRatio);

  private:
    int64_t Now() const;

    Services services_;
    bool started_ = false;
};

}  // namespace glim
