/*
 * Lists the JSON fields of the item catalogue, which nests from catalogue to category to item to
 * style score.
 */
#include "state/records/item.h"

#include "state/records/record_json.h"

namespace glim {

GLIM_JSON_RECORD(ItemPoint, id, score)
GLIM_JSON_RECORD(Item, id, image, price, price_unit, pos_x, pos_y, styles, thumb_top, thumb_bottom,
                 level_unlock, in_local, models, vip)
GLIM_JSON_RECORD(ItemType, type, items)
GLIM_JSON_RECORD(ItemData, version, types)

}  // namespace glim
