/*
 * Lists the JSON fields of the content and application version records.
 */
#include "state/records/change_log.h"

#include "state/records/record_json.h"

namespace glim {

GLIM_JSON_RECORD(DataVersion, file, version)
GLIM_JSON_RECORD(ChangeLog, changeLogs)
GLIM_JSON_RECORD(VersionControl, lastestVersion, minVersion)

}  // namespace glim
