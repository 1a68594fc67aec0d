/*
 * Lists the JSON fields of the daily missions, from one mission up to the whole table.
 */
#include "state/records/daily_mission.h"

#include "state/records/record_json.h"

namespace glim {

GLIM_JSON_RECORD(Mission, rewardValue, rewardType, require, title, missionType)
GLIM_JSON_RECORD(MissionByDay, day, rewardValue, rewardType, missions)
GLIM_JSON_RECORD(DailyMissionData, listMissionByDay, typeOfMissions)

}  // namespace glim
