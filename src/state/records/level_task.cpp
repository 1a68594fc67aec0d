/*
 * Lists the JSON fields of the level-group tables and wraps their bare arrays into objects.
 */
#include "state/records/level_task.h"

#include "state/records/record_json.h"

namespace glim {

GLIM_JSON_RECORD(LevelTask, id, from, to, winProbility, winWeight, randomFactor, reward, currency)
GLIM_JSON_RECORD(GroupLevelTask, groupLevelTask)
GLIM_JSON_RECORD(LevelTopic, id, name, level)
GLIM_JSON_RECORD(GroupLevelTopic, groupLevelTopics)
GLIM_JSON_RECORD(GroupTypeLevel, id, name, level)
GLIM_JSON_RECORD(GroupTypeLevelData, groupLevelType)

std::string WrapGroupLevelTask(std::string_view value) {
    // Pasted in unparsed, so `[]` becomes `{ "groupLevelTask": []}`; the key has to match the
    // record's field name, as in the two wrappers below.
    return "{ \"groupLevelTask\": " + std::string(value) + "}";
}

std::string WrapGroupLevelTopic(std::string_view value) {
    return "{ \"groupLevelTopics\": " + std::string(value) + "}";
}

std::string WrapGroupTypeLevelData(std::string_view value) {
    return "{ \"groupLevelType\": " + std::string(value) + "}";
}

}  // namespace glim
