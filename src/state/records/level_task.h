#pragma once
// Level-group tables: difficulty rows, topic and category unlock groups.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// The difficulty and reward row of a group of tasks.
struct LevelTask {
    int id = 0;
    int from = 0;
    int to = 0;
    int winProbility = 0;  // percent
    int winWeight = 0;     // percent
    float randomFactor = 0.0f;
    int reward = 0;
    int currency = 0;  // 1 = soft, otherwise hard
    bool operator==(const LevelTask&) const = default;
};
GLIM_DECLARE_JSON_RECORD(LevelTask)

// Remote "group_level_task" (a bare array, wrapped under "groupLevelTask").
struct GroupLevelTask {
    std::vector<LevelTask> groupLevelTask;
    bool operator==(const GroupLevelTask&) const = default;
};
GLIM_DECLARE_JSON_RECORD(GroupLevelTask)

// A topic unlock group.
struct LevelTopic {
    int id = 0;
    std::string name;
    int level = 0;
    bool operator==(const LevelTopic&) const = default;
};
GLIM_DECLARE_JSON_RECORD(LevelTopic)

// Remote "group_level_topic" (a bare array, wrapped under "groupLevelTopics").
struct GroupLevelTopic {
    std::vector<LevelTopic> groupLevelTopics;
    bool operator==(const GroupLevelTopic&) const = default;
};
GLIM_DECLARE_JSON_RECORD(GroupLevelTopic)

// A category unlock group.
struct GroupTypeLevel {
    int id = 0;
    std::string name;
    int level = 0;
    bool operator==(const GroupTypeLevel&) const = default;
};
GLIM_DECLARE_JSON_RECORD(GroupTypeLevel)

// Remote "group_type_level_data" (a bare array, wrapped under "groupLevelType").
struct GroupTypeLevelData {
    std::vector<GroupTypeLevel> groupLevelType;
    bool operator==(const GroupTypeLevelData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(GroupTypeLevelData)

// The remote values hold bare arrays; these wrap one into the object its record reads.
std::string WrapGroupLevelTask(std::string_view value);
std::string WrapGroupLevelTopic(std::string_view value);
std::string WrapGroupTypeLevelData(std::string_view value);

}  // namespace glim
