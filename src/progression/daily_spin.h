#pragma once
// The rules of the daily spin wheel, apart from its popup: one free spin per local calendar
// day, more spins earned by adverts, the prize drawn by the sector weights, and the wheel's turn
// that stops on the drawn sector. The prize is credited when it is drawn; the turn only shows it.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/records/daily_reward.h"
#include "state/services.h"

namespace glim {

class DailySpin {
  public:
    static constexpr size_t kSectors = 8;
    // A wheel rotation of sectorsAngles[i] brings sector i under the pointer.
    static constexpr std::array<float, kSectors> sectorsAngles{0.0f,   45.0f,  90.0f,  135.0f,
                                                               180.0f, 225.0f, 270.0f, 315.0f};
    static constexpr float maxLerpRotationTime = 4.0f;
    static constexpr int fullCircles = 5;
    // "LAST_SPIN" read before any spin was ever made.
    static constexpr const char* kNeverSpun = "01-01-1999";

    explicit DailySpin(const Services& services);

    // The spin table in use, in wheel order.
    std::vector<DailySpinRewardData> data;
    // Today's free spin is used (false: a spin is available).
    bool isSpin = true;
    // An advert spin was started today.
    bool isSpinAds = true;
    // The current spin was earned by an advert.
    bool isMoreSpin = false;
    // The wheel is turning.
    bool isStarted = false;
    float currentLerpRotationTime = 0.0f;
    float finalAngle = 0.0f;
    float startAngle = 0.0f;
    float angle = 0.0f;
    // Angle of the last tick sound: one tick per sector passed.
    float tempAngle = 0.0f;
    int resultIndex = 1;

    // The popup opens: the daily reset first, then "LAST_SPIN" := today (never moved back to
    // an earlier date), the flags and the table.
    void Open();
    // A spin can start now.
    bool CanSpin() const { return !isSpin && !isStarted && !data.empty(); }
    // The spin button: uses the spin, draws and credits the prize, starts the turn.
    bool StartWheel();
    // Sector of a draw r in [0, TotalRatio()): the first whose running sum of ratios exceeds r.
    int Draw(int r) const;
    int TotalRatio() const;
    // One frame of the turn; returns the ticks to play (one per sector passed) and sets
    // `stopped` on the frame the wheel stops.
    int Turn(float deltaSeconds, bool& stopped);
    // The sector under the pointer at the wheel's current angle.
    int ShownSector() const;
    // The drawn sector's prize.
    const DailySpinRewardData* Prize() const;
    // The advert spin was started ("isSpinAds").
    void AdvertSpinStarted();
    // The advert was watched: one more spin.
    void Get1MoreSpin();

    // Exactly eight sectors, no negative ratio, and a positive total.
    static bool ValidTable(const std::vector<DailySpinRewardData>& table);
    // The remote table when valid, else the built-in one (empty, with one log line, when
    // neither is usable).
    static std::vector<DailySpinRewardData> ChooseTable(const Services& services);
    // Gregorian, culture-independent "dd-MM-yyyy".
    static std::optional<std::chrono::sys_days> ParseDate(std::string_view text);
    static std::string FormatDate(std::chrono::sys_days day);
    // The device's local calendar date.
    static std::chrono::sys_days LocalToday(const Services& services);
    // The home screen's daily reset: on a local day after "LAST_SPIN" both spin flags clear.
    static void ResetIfNewDay(const Services& services);
    // The home screen's badge: a spin is waiting ("isSpin" false).
    static bool SpinAvailable(const Services& services);

  private:
    Services services_;
};

}  // namespace glim
