#pragma once
// The rules of the daily missions, apart from their panel: which mission day is current (on
// server time, 16 hours a day, following the remote table in a cycle), the rows of today's
// tasks, claims, the special reward and its match, and the countdown to the next day. The panel
// (DailyMissionController) reads this model and redraws.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/records/daily_mission.h"
#include "state/records/event_model.h"
#include "state/services.h"

namespace glim {

class DailyMissions {
  public:
    // A mission day lasts 16 hours from "START_MISSION_TIME".
    static constexpr int64_t kDaySeconds = 57600;

    // What the panel shows.
    enum class Panel {
        // No mission table: nothing to show, no dot.
        None,
        // Today cannot be decided (no server time, or the remote values are not read yet).
        NoConnection,
        Missions,
    };

    // One task row of today.
    struct Row {
        Mission mission;
        int currentProgress = 0;
        int requireProgress = 0;
        bool isClaim = false;
        bool Complete() const { return currentProgress >= requireProgress; }
    };

    explicit DailyMissions(const Services& services);

    DailyMissionData dailyMissionData;
    // Today's entry of the table.
    MissionByDay missionDayData;
    // 0-based position of today in the cycle.
    int missionDay = 0;
    // Seconds until the next mission day.
    double remainTime = 0.0;
    // True while the countdown is not running.
    bool endTime = true;
    Panel panel = Panel::None;
    // The new-missions countdown panel: shown once today's special reward was played.
    bool newMissionInPanel = false;
    std::vector<Row> rows;
    int currentSpecialProgress = 0;
    // For "dailytask_open": "auto_show" or "click_home".
    std::string actionSource;
    // Grows each time the rows are rebuilt, so the panel knows to rebuild its widgets.
    int rowsRevision = 0;
    // True when a new day is due but waits for the remote values.
    bool waitingForRemote = false;

    // Decides the current day: starts a new one when 16 hours have passed and server time and
    // the remote values are there; otherwise shows the old day or the no-connection state.
    void CheckInternet();
    // Rebuilds today's rows from the counters and claim flags.
    void InitMission();
    // Clears today's counters and claims, the special flag and its unlock log flag.
    void ClearDailyData();
    // Claims the row's reward: credited and stored with its claim flag. False when the row is
    // not complete, already claimed, or the reward could not be credited.
    bool Claim(size_t row);
    // Counts the claimed rows; logs the first unlock of the special reward of the day.
    void UpdateSpecialProgress();
    // True when today has tasks and all are claimed.
    bool SpecialUnlocked() const;
    // A day with no tasks has no special reward.
    bool SpecialVisible() const { return !rows.empty(); }
    // Plays today's special reward: the next match pays it. False when it was played already
    // or is not unlocked.
    bool ClaimSpecialMission();
    // The first current event the player joined, whose match the special reward plays.
    const EventModel* JoinedCurrentEvent() const;
    // The panel was shown: "dailytask_open" and the clock refreshed.
    void OnShown();
    // Recomputes the time left; re-decides the day when it is up or the panel is offline.
    void RefeshClock();
    // Once per frame while the panel lives.
    void Update(double deltaSeconds);
    // "HH:MM:SS" of `remainTime`, hours at least two digits.
    std::string RemainTimeText() const;

    // Table position of a stored 1-based day, wrapped into the table (0 for an empty table).
    static int DayIndex(int storedDay, size_t tableSize);
    // The home screen's mission dot: a task of the stored day is complete and unclaimed.
    // False for an empty table or before missions were generated.
    static bool HasClaimableTask(const Services& services, const DailyMissionData& data);

  private:
    void ShowDay(int day);
    bool ServerTimeAvailable() const;
    bool RemoteValuesRead() const;
    int64_t StartTime() const;
    // Seconds from `now` (a Unix time with fractions) to the end of the stored day.
    double RemainingFrom(double now) const;
    // The server clock as Unix seconds with fractions.
    double ServerNow() const;
    double DeviceUtcNow() const;
    void LogDay(const std::string& event) const;

    Services services_;
    bool checkedWithRemote_ = false;
};

}  // namespace glim
