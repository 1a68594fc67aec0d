/*
 * Defines the JSON conversion of the task catalogue; its text and filter fields use the readers
 * declared in topic.h.
 */
#include "state/records/task_game.h"

#include "state/records/record_json.h"

namespace glim {

// Reading resets the record first, so an absent "vip" gives 0.
GLIM_JSON_RECORD(Types, id, name, category, icon, icon_selected, lv_unlock_id, parent_id,
                 order_layer, order_num, vip)
GLIM_JSON_RECORD(Info, id, name)
GLIM_JSON_RECORD(TaskGame, id, name, description, cover, background, require_topic, category_id,
                 require_styles, filter_types, group_level_id, in_local)
GLIM_JSON_RECORD(TaskData, version, tasks, types, styles)

}  // namespace glim
