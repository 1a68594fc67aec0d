/*
 * Defines the JSON reader and writer of NameList, stored under the key "names".
 */
#include "state/records/name_list.h"

#include "state/records/record_json.h"

namespace glim {

GLIM_JSON_RECORD(NameList, names)

}  // namespace glim
