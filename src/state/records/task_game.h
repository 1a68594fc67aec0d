#pragma once
// Task catalogue records ("tasks.json").
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"
#include "state/records/topic.h"

namespace glim {

// One item category (or sub-category); its position in TaskData.types matters.
struct Types {
    int id = 0;
    std::string name;
    std::string category;  // "dress_up" or "make_up"
    std::string icon;      // tab picture
    std::string icon_selected;
    int lv_unlock_id = 0;  // GroupTypeLevel.id
    int parent_id = 0;     // 0 or the parent category id
    int order_layer = 0;   // drawing order on the model
    int order_num = 0;     // tab order
    int vip = 0;           // 1 = VIP category
    bool operator==(const Types&) const = default;
};
GLIM_DECLARE_JSON_RECORD(Types)

// A named style.
struct Info {
    int id = 0;
    std::string name;
    bool operator==(const Info&) const = default;
};
GLIM_DECLARE_JSON_RECORD(Info)

// One playable task: a topic with its difficulty row.
struct TaskGame {
    int id = 0;
    LanguageString name;
    LanguageString description;
    std::string cover;
    std::string background;
    int require_topic = 0;  // Topic.id
    int category_id = 0;    // 1 = normal task, other = event task
    std::vector<Filter> require_styles;
    std::vector<int> filter_types;  // type ids that count in this task
    int group_level_id = 0;         // LevelTask.id
    int in_local = 0;
    bool operator==(const TaskGame&) const = default;
};
GLIM_DECLARE_JSON_RECORD(TaskGame)

// File "tasks.json": tasks, categories (by position) and styles.
struct TaskData {
    int version = 0;
    std::vector<TaskGame> tasks;
    std::vector<Types> types;
    std::vector<Info> styles;
    bool operator==(const TaskData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(TaskData)

}  // namespace glim
