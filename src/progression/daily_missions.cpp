/*
 * Decides which table entry is today's and keeps a working copy of its tasks, while counters,
 * claim flags, the day number and its start time live in the preferences. CheckInternet is the
 * hub: it picks the day and goes through ShowDay to InitMission, which rebuilds the rows. Update
 * and RefeshClock call it again when the time runs out, and Update also when the remote values
 * arrive after the last check. Claims mark rows, UpdateSpecialProgress counts them, and a full
 * count unlocks the special match.
 */
#include "progression/daily_missions.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/daily_calls.h"
#include "progression/progression_keys.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/remote_config_controller.h"
#include "state/world_time.h"

namespace glim {

namespace keys = progression_keys;

DailyMissions::DailyMissions(const Services& services) : services_(services) {
    if (auto* remote = RemoteConfigController::instance)
        dailyMissionData = remote->dailyMissionData;
}

// Adding n before the second remainder keeps the result in range for stored days of 0 or less:
// with 7 days, 1 and 8 both give 0, and 0 gives 6.
int DailyMissions::DayIndex(int storedDay, size_t tableSize) {
    if (tableSize == 0) return 0;
    const auto n = static_cast<int64_t>(tableSize);
    return static_cast<int>(((static_cast<int64_t>(storedDay) - 1) % n + n) % n);
}

bool DailyMissions::ServerTimeAvailable() const {
    return WorldTime::instance != nullptr &&
           WorldTime::instance->currentState == WorldTime::State::Success;
}

bool DailyMissions::RemoteValuesRead() const {
    return RemoteConfigController::instance != nullptr &&
           RemoteConfigController::instance->isInitialize;
}

int64_t DailyMissions::StartTime() const {
    return services_.preferences->GetInt(keys::kStartMissionTime, 0);
}

// A day started at 1000000 ends at 1057600, so at 1010000.5 there are 47599.5 seconds left; zero
// or less means the day is over.
double DailyMissions::RemainingFrom(double now) const {
    return static_cast<double>(StartTime() + kDaySeconds) - now;
}

// Call only after ServerTimeAvailable has returned true, since the instance is used here without a
// check.
double DailyMissions::ServerNow() const {
    return static_cast<double>(
               WorldTime::instance->GetCurrentDateTime().time_since_epoch().count()) /
           1000.0;
}

double DailyMissions::DeviceUtcNow() const {
    return services_.clock != nullptr ? services_.clock->UtcNow() : 0.0;
}

void DailyMissions::LogDay(const std::string& event) const {
    daily_calls::LogEvent(event, {{param::day, std::to_string(missionDay + 1)}});
}

void DailyMissions::CheckInternet() {
    auto* prefs = services_.preferences;
    if (auto* remote = RemoteConfigController::instance)
        dailyMissionData = remote->dailyMissionData;
    waitingForRemote = false;
    // Recorded at each check, so that Update repeats a check made before the remote values were
    // read.
    checkedWithRemote_ = RemoteValuesRead();
    const size_t days = dailyMissionData.listMissionByDay.size();
    // The old rows are dropped too, and the new revision tells the panel that its widgets are out
    // of date.
    if (days == 0) {
        panel = Panel::None;
        endTime = true;
        rows.clear();
        ++rowsRevision;
        return;
    }
    if (!ServerTimeAvailable()) {
        // Without server time only the old day can go on, timed by the device's UTC clock; a
        // day that is due (or whose time is up) waits for the connection.
        const double remain = RemainingFrom(DeviceUtcNow());
        if (remain <= 0.0) {
            // The rows keep their old content here; it is the panel state that makes Claim and
            // ClaimSpecialMission refuse.
            panel = Panel::NoConnection;
            endTime = true;
            return;
        }
        remainTime = remain;
        ShowDay(DayIndex(prefs->GetInt(keys::kMissionDay, 1), days));
        endTime = false;
        return;
    }
    const int64_t now = WorldTime::instance->GetCurrentUnixTime();
    // With no start time stored StartTime is 0, so the first check with server time also takes
    // this branch and begins a day.
    if (now >= StartTime() + kDaySeconds) {
        // The built-in table may differ from the remote one: a new day waits for the real one.
        if (!RemoteValuesRead()) {
            waitingForRemote = true;
            panel = Panel::NoConnection;
            endTime = true;
            return;
        }
        // The stored day is 1-based, with 0 standing for none yet. With 7 days, a stored 7 leads
        // to DayIndex(8, 7) = 0, which is stored as 1 again.
        const int next = prefs->GetInt(keys::kMissionDay, 0);
        // Must come before ShowDay, whose InitMission reads the counters and claim flags;
        // otherwise the new rows would start with the old day's progress.
        ClearDailyData();
        const int day = DayIndex(next + 1, days);
        prefs->SetInt(keys::kMissionDay, day + 1);
        prefs->SetInt(keys::kStartMissionTime, static_cast<int>(now));
        newMissionInPanel = false;
        ShowDay(day);
        LogDay(ev::dailytask_generate_new_tasks);
        remainTime = RemainingFrom(ServerNow());
        endTime = false;
        daily_calls::CheckMissionDone();
        return;
    }
    remainTime = RemainingFrom(ServerNow());
    const int day = DayIndex(prefs->GetInt(keys::kMissionDay, 1), days);
    plat::Log().debug("Mission Day: {}", day);
    ShowDay(day);
    endTime = false;
}

// The index is not checked here: it has to come from DayIndex with a table that is not empty.
void DailyMissions::ShowDay(int day) {
    missionDay = day;
    missionDayData = dailyMissionData.listMissionByDay[static_cast<size_t>(day)];
    panel = Panel::Missions;
    InitMission();
}

void DailyMissions::ClearDailyData() {
    auto* prefs = services_.preferences;
    // Only kinds listed in typeOfMissions are cleared. A kind used by a day's task has to be in
    // that list, or its count and claim flag carry over into the next day.
    for (const auto& kind : dailyMissionData.typeOfMissions) {
        prefs->DeleteKey(kind);
        prefs->DeleteKey(kind + keys::kClaimSuffix);
    }
    prefs->DeleteKey(keys::kSpecialMissionDone);
    prefs->DeleteKey(keys::kIsFirstUnlockDaily);
}

void DailyMissions::InitMission() {
    auto* prefs = services_.preferences;
    rows.clear();
    for (const auto& mission : missionDayData.missions) {
        Row row;
        row.mission = mission;
        row.requireProgress = mission.require;
        row.currentProgress = prefs->GetInt(mission.missionType, 0);
        // The streak counter stops at the target of the streak task on show.
        if (mission.missionType == keys::kWinMatchesInARow) {
            // DailyMissionCounters::MatchFinished reads this target, so a streak can grow only
            // once a day with a streak task has been built.
            prefs->SetInt(keys::kWinMatchRowValue, mission.require);
        }
        // The stored claim flag counts only for a complete row, so a full special count also means
        // that the requirements were met.
        if (row.Complete()) {
            row.isClaim = prefs->GetBool(mission.missionType + keys::kClaimSuffix, false);
        }
        rows.push_back(std::move(row));
    }
    newMissionInPanel = prefs->GetBool(keys::kSpecialMissionDone, false);
    UpdateSpecialProgress();
    ++rowsRevision;
}

bool DailyMissions::Claim(size_t index) {
    if (panel != Panel::Missions || index >= rows.size()) return false;
    auto* prefs = services_.preferences;
    Row& row = rows[index];
    const std::string claimKey = row.mission.missionType + keys::kClaimSuffix;
    if (!row.Complete() || row.isClaim) return false;
    // Rows of the same kind share one claim key, so the stored flag is checked as well as the row:
    // a second row of that kind is marked claimed without another payment.
    if (prefs->GetBool(claimKey, false)) {
        row.isClaim = true;
        return false;
    }
    // Credited now and stored with its flag; the flight only shows it.
    if (!daily_calls::Credit(row.mission.rewardType, row.mission.rewardValue,
                             placement::daily_mission)) {
        // No flag has been written at this point, so the task stays open for another try.
        return false;
    }
    prefs->SetBool(claimKey, true);
    row.isClaim = true;
    daily_calls::PlaySound(SoundController::claim_gem);
    UpdateSpecialProgress();
    daily_calls::CheckMissionDone();
    LogDay(ev::dailytask_claim_task);
    return true;
}

void DailyMissions::UpdateSpecialProgress() {
    currentSpecialProgress = 0;
    for (const auto& row : rows) currentSpecialProgress += row.isClaim ? 1 : 0;
    if (!SpecialUnlocked()) return;
    auto* prefs = services_.preferences;
    // A missing flag reads as true and ClearDailyData deletes it, which is why the unlock is
    // logged once for each mission day.
    if (prefs->GetBool(keys::kIsFirstUnlockDaily, true)) {
        prefs->SetBool(keys::kIsFirstUnlockDaily, false);
        LogDay(ev::dailytask_unlocked_secret_mode);
    }
}

bool DailyMissions::SpecialUnlocked() const {
    return !rows.empty() && currentSpecialProgress == static_cast<int>(rows.size());
}

bool DailyMissions::ClaimSpecialMission() {
    auto* prefs = services_.preferences;
    if (panel != Panel::Missions || !SpecialUnlocked() ||
        prefs->GetBool(keys::kSpecialMissionDone, false)) {
        return false;
    }
    // The reward is stored for the match to pay, and the done flag is set before the match starts,
    // so a second call returns false.
    prefs->SetBool(keys::kIsSpecialPlay, true);
    prefs->SetInt(keys::kSpecialRewardValue, missionDayData.rewardValue);
    prefs->SetString(keys::kSpecialRewardType, missionDayData.rewardType);
    prefs->SetBool(keys::kSpecialMissionDone, true);
    newMissionInPanel = true;
    // A joined current event plays its own topic; otherwise a normal match.
    const EventModel* joined = JoinedCurrentEvent();
    if (joined != nullptr) {
        daily_calls::StartEventGame(*joined);
    } else {
        daily_calls::StartGame();
    }
    daily_calls::OnOffCanvasGemsBar(false);
    LogDay(ev::dailytask_play_secret_mode);
    return true;
}

// The result points into the remote controller's own list, so use it at once and do not keep it
// across a change of that list.
const EventModel* DailyMissions::JoinedCurrentEvent() const {
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr) return nullptr;
    for (const auto& event : remote->eventModeData.current) {
        const std::string joined = keys::kExistsTopicPrefix + std::to_string(event.topic_id);
        if (services_.preferences->GetBool(joined, false)) return &event;
    }
    return nullptr;
}

void DailyMissions::OnShown() {
    daily_calls::PlaySound(SoundController::open_popup);
    daily_calls::LogEvent(ev::dailytask_open, {{param::action, actionSource}});
    RefeshClock();
}

void DailyMissions::RefeshClock() {
    remainTime = RemainingFrom(ServerTimeAvailable() ? ServerNow() : DeviceUtcNow());
    // Any state other than Missions is checked again too, so reopening the panel picks up a
    // connection that has come back.
    if (panel != Panel::Missions || remainTime <= 0.0) CheckInternet();
}

void DailyMissions::Update(double deltaSeconds) {
    // Remote values that arrive while the panel lives may bring another table or let a due day
    // begin.
    if (!checkedWithRemote_ && RemoteValuesRead()) {
        CheckInternet();
        return;
    }
    // A stopped countdown is not checked again each frame; RefeshClock or the arrival of the
    // remote values gets it going.
    if (endTime) return;
    remainTime -= deltaSeconds;
    if (remainTime < 0.0) {
        // Stopped first: the check may start the next day's countdown.
        endTime = true;
        CheckInternet();
    }
}

std::string DailyMissions::RemainTimeText() const {
    // Negative time shows as zero and fractions are cut: 3725.9 becomes 3725 and reads "01:02:05",
    // while a full day reads "16:00:00".
    const auto total = static_cast<int64_t>(std::floor(std::max(0.0, remainTime)));
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

// Works from the stored values alone, without a DailyMissions object or a time check, so it still
// answers for the stored day after its 16 hours are over.
bool DailyMissions::HasClaimableTask(const Services& services, const DailyMissionData& data) {
    auto* prefs = services.preferences;
    if (prefs == nullptr || data.listMissionByDay.empty()) return false;
    if (prefs->GetInt(keys::kStartMissionTime, 0) == 0) return false;
    const auto& day = data.listMissionByDay[static_cast<size_t>(
        DayIndex(prefs->GetInt(keys::kMissionDay, 1), data.listMissionByDay.size()))];
    for (const auto& mission : day.missions) {
        if (prefs->GetInt(mission.missionType, 0) >= mission.require &&
            !prefs->GetBool(mission.missionType + keys::kClaimSuffix, false)) {
            return true;
        }
    }
    return false;
}

}  // namespace glim
