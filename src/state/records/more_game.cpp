/*
 * Lists the JSON fields of the game list and its entries, with separate Android and iOS links.
 */
#include "state/records/more_game.h"

#include "state/records/record_json.h"

namespace glim {

GLIM_JSON_RECORD(Moregame, icon, banner, description, package_name_anddroid, one_link_android,
                 bundleID_ios, one_link_ios, in_local)
GLIM_JSON_RECORD(MoregameData, show_menu, level_show, level_load, list_game)

}  // namespace glim
