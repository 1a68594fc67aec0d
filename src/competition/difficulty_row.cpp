/*
 * Picks the level values for the running match: the event row, the remote row keyed by the task's
 * group id, or a default row.
 */
#include "competition/difficulty_row.h"

#include <set>

#include "platform/log.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

LevelTask DifficultyRow() {
    const LoadDataController* data = LoadDataController::instance;
    if (data != nullptr && data->isEventMode) {
        return GameManager::instance ? GameManager::instance->levelTask : LevelTask{};
    }
    const RemoteConfigController* remote = RemoteConfigController::instance;
    const int group = data ? data->task.group_level_id : 0;
    if (remote != nullptr) {
        auto row = remote->groupLevelTask.find(group);
        if (row != remote->groupLevelTask.end()) return row->second;
    }
    // The set lasts as long as the program, so group 7 missing on ten calls is logged once, and
    // group 8 still gets its own line.
    static std::set<int> told;
    if (told.insert(group).second) {
        plat::Log().warn("Difficulty row {} of the task is missing; its values read as 0", group);
    }
    return LevelTask{};
}

}  // namespace glim
