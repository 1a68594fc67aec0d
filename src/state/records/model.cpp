/*
 * Lists the JSON fields of the model table.
 */
#include "state/records/model.h"

#include "state/records/record_json.h"

namespace glim {

GLIM_JSON_RECORD(DefaultItem, type_id, image, pos_x, pos_y)
GLIM_JSON_RECORD(Model, id, name, image, thumb, default_items, sort_order)
GLIM_JSON_RECORD(ModelData, models)

std::string WrapModelData(std::string_view value) {
    // The key must stay equal to ModelData's field name for the array to be found.
    return "{\"models\":" + std::string(value) + "}";
}

}  // namespace glim
