/*
 * Runs the daily wheel: whether a spin is left, which sector wins, and how the wheel turns toward
 * it. Open comes first, since it renews the day's flags, loads them and chooses the sector table.
 * StartWheel then draws and credits the prize, and Turn, called with each frame's time, only
 * animates toward the angle already fixed. The used flags and the last date live in the
 * preferences, so they outlast the object, while the angles and the result are kept in memory.
 */
#include "progression/daily_spin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/random.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/daily_calls.h"
#include "progression/progression_keys.h"
#include "services/tracking_names.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"

namespace glim {

namespace keys = progression_keys;
using std::chrono::sys_days;

DailySpin::DailySpin(const Services& services) : services_(services) {}

bool DailySpin::ValidTable(const std::vector<DailySpinRewardData>& table) {
    if (table.size() != kSectors) return false;
    // Summed in 64 bits so that large ratios cannot overflow before the limit is tested;
    // TotalRatio can then add the same ratios in an int.
    int64_t total = 0;
    for (const auto& sector : table) {
        if (sector.ratio < 0) return false;
        total += sector.ratio;
    }
    return total > 0 && total <= std::numeric_limits<int>::max();
}

std::vector<DailySpinRewardData> DailySpin::ChooseTable(const Services& services) {
    if (auto* remote = RemoteConfigController::instance) {
        if (ValidTable(remote->dailySpinData.dailySpinRewardData)) {
            return remote->dailySpinData.dailySpinRewardData;
        }
    }
    DailySpinData builtin;
    if (services.files != nullptr) {
        if (auto text = services.files->ReadBuiltinText("remote/daily_spin_values.json")) {
            ParseJson(*text, builtin, "daily_spin_values");
        }
    }
    if (ValidTable(builtin.dailySpinRewardData)) {
        plat::Log().info(
            "daily_spin_values is not 8 sectors of non-negative ratios: built-in "
            "table used");
        return builtin.dailySpinRewardData;
    }
    // The empty table returned here makes TotalRatio 0 and Prize null.
    plat::Log().error("No usable daily spin table: the wheel cannot turn");
    return {};
}

std::optional<sys_days> DailySpin::ParseDate(std::string_view text) {
    // The form is dd-mm-yyyy with leading zeros, exactly as FormatDate writes it. Signs, spaces
    // and single digits are rejected, and a date such as 31 February fails the ok() test further
    // down.
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) -> std::optional<int> {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto day = number(0, 2);
    const auto month = number(3, 2);
    const auto year = number(6, 4);
    if (!day || !month || !year) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) return std::nullopt;
    return sys_days{date};
}

std::string DailySpin::FormatDate(sys_days day) {
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

// One second before 1970, local is -1 and the result is -(86400 / 86400) = -1, the day before;
// plain division would give 0. At -86401 it is -2.
sys_days DailySpin::LocalToday(const Services& services) {
    const int64_t local = services.clock != nullptr ? services.clock->LocalUnixTime() : 0;
    // Days counted toward minus infinity, so times before 1970 stay on their own date.
    const int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    return sys_days{std::chrono::days{days}};
}

void DailySpin::ResetIfNewDay(const Services& services) {
    auto* prefs = services.preferences;
    const auto last = ParseDate(prefs->GetString(keys::kLastSpin, kNeverSpun));
    // A stored date that cannot be parsed counts as a new day. If today is the stored day or
    // earlier, the flags stay as they are, so turning the clock back gives no spin.
    if (last && LocalToday(services) <= *last) return;
    prefs->SetBool(keys::kSpin, false);
    prefs->SetBool(keys::kSpinAds, false);
}

bool DailySpin::SpinAvailable(const Services& services) {
    // A missing flag counts as used, so call ResetIfNewDay first: it stores the false that makes a
    // spin available.
    return !services.preferences->GetBool(keys::kSpin, true);
}

void DailySpin::Open() {
    auto* prefs = services_.preferences;
    // The reset comes before today is written, or a popup opened past midnight would take the
    // new day's free spin away.
    ResetIfNewDay(services_);
    const sys_days today = LocalToday(services_);
    const auto last = ParseDate(prefs->GetString(keys::kLastSpin, kNeverSpun));
    // A clock turned back does not move the date back: no second free spin for a day replayed.
    if (!last || today > *last) prefs->SetString(keys::kLastSpin, FormatDate(today));
    isSpin = prefs->GetInt(keys::kSpin, 1) == 1;
    isSpinAds = prefs->GetInt(keys::kSpinAds, 1) == 1;
    data = ChooseTable(services_);
}

int DailySpin::TotalRatio() const {
    int total = 0;
    for (const auto& sector : data) total += std::max(sector.ratio, 0);
    return total;
}

// Picks the first sector whose running sum exceeds r. With ratios 10, 0, 30, r = 9 gives sector 0
// and r = 10 gives sector 2, so a sector of ratio 0 is never hit. If r reaches the total, the
// previous result stays.
int DailySpin::Draw(int r) const {
    int sum = 0;
    for (size_t k = 0; k < data.size(); ++k) {
        sum += std::max(data[k].ratio, 0);
        if (sum > r) return static_cast<int>(k);
    }
    return resultIndex;
}

bool DailySpin::StartWheel() {
    if (!CanSpin()) return false;
    // The spin is marked used in memory and in the preferences before the draw, so closing the
    // screen during the turn does not give it back.
    isSpin = true;
    services_.preferences->SetBool(keys::kSpin, true);
    eng::Random& random = services_.random != nullptr ? *services_.random : eng::Random::Default();
    currentLerpRotationTime = 0.0f;
    resultIndex = Draw(random.Range(0, TotalRatio()));
    // Whole turns do not change where the wheel stops, so it ends at the drawn sector's angle
    // whatever angle it starts from.
    finalAngle = sectorsAngles[static_cast<size_t>(resultIndex)] + fullCircles * 360.0f;
    tempAngle = startAngle;
    angle = startAngle;
    isStarted = true;
    // The prize is decided now: stored before the wheel shows it, so leaving mid-turn keeps it.
    const DailySpinRewardData& prize = data[static_cast<size_t>(resultIndex)];
    daily_calls::Credit(prize.reward_type, prize.value, placement::spin);
    if (!isMoreSpin) daily_calls::LogEvent(ev::spin_out_of_turn);
    return true;
}

int DailySpin::Turn(float deltaSeconds, bool& stopped) {
    stopped = false;
    if (!isStarted) return 0;
    currentLerpRotationTime += deltaSeconds;
    // The time is held at its maximum on the last frame, so x is exactly 1 and `stopped` is true
    // for that one call only.
    if (currentLerpRotationTime > maxLerpRotationTime) {
        currentLerpRotationTime = maxLerpRotationTime;
        isStarted = false;
        stopped = true;
    }
    const float x = currentLerpRotationTime / maxLerpRotationTime;
    // Eases in and out with zero speed at both ends: x = 0.25 gives about 0.10 and x = 0.5 gives
    // 0.5. The clamp keeps rounding from carrying the wheel past its final angle.
    const float s = std::clamp(x * x * x * (x * (6.0f * x - 15.0f) + 10.0f), 0.0f, 1.0f);
    angle = startAngle + (finalAngle - startAngle) * s;
    int ticks = 0;
    // A long frame can pass several marks: going from 40 to 140 degrees with tempAngle at 0 gives
    // three ticks and leaves tempAngle at 135, so the other 5 degrees count toward the next tick.
    while (angle - tempAngle >= 45.0f) {
        tempAngle += 45.0f;
        ++ticks;
    }
    if (stopped) {
        angle = finalAngle;
        // Dropping the whole turns keeps the angles from growing with each spin: 1935 becomes 135,
        // the same position on the wheel.
        startAngle = std::fmod(finalAngle, 360.0f);
    }
    return ticks;
}

int DailySpin::ShownSector() const {
    // The second fmod brings negative angles into range, so -45 becomes 315 and gives sector 7.
    // Rounding 350 / 45 gives 8, which the final remainder turns back into sector 0.
    const float turned = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    return static_cast<int>(std::lround(turned / 45.0f)) % static_cast<int>(kSectors);
}

const DailySpinRewardData* DailySpin::Prize() const {
    // Covers an empty table as well as a result index that lies outside it.
    if (resultIndex < 0 || static_cast<size_t>(resultIndex) >= data.size()) return nullptr;
    return &data[static_cast<size_t>(resultIndex)];
}

void DailySpin::AdvertSpinStarted() {
    isSpinAds = true;
    services_.preferences->SetBool(keys::kSpinAds, true);
}

// Clears the used flag in memory and in the preferences, so the extra spin is still there after
// reopening on the same day. isMoreSpin keeps StartWheel from logging spin_out_of_turn for it.
void DailySpin::Get1MoreSpin() {
    isSpin = false;
    isMoreSpin = true;
    services_.preferences->SetBool(keys::kSpin, false);
}

}  // namespace glim
