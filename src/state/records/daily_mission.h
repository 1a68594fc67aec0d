#pragma once
// Daily mission records.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// One daily mission.
struct Mission {
    int rewardValue = 0;
    std::string rewardType;  // "SOFT" or "HARD"
    int require = 0;         // target count
    std::string title;
    std::string missionType;  // the Preferences counter key
    bool operator==(const Mission&) const = default;
};
GLIM_DECLARE_JSON_RECORD(Mission)

// The mission set of one day of the cycle.
struct MissionByDay {
    int day = 0;
    int rewardValue = 0;
    std::string rewardType;
    std::vector<Mission> missions;
    bool operator==(const MissionByDay&) const = default;
};
GLIM_DECLARE_JSON_RECORD(MissionByDay)

// Remote "daily_mission_json".
struct DailyMissionData {
    std::vector<MissionByDay> listMissionByDay;
    std::vector<std::string> typeOfMissions;
    bool operator==(const DailyMissionData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(DailyMissionData)

}  // namespace glim
