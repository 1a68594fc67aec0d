#pragma once
// Content version records.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// The version the server offers of one content file.
struct DataVersion {
    std::string file;  // only the last path component is the key
    int version = 0;
    bool operator==(const DataVersion&) const = default;
};
GLIM_DECLARE_JSON_RECORD(DataVersion)

// Remote "data_change_log".
struct ChangeLog {
    std::vector<DataVersion> changeLogs;
    bool operator==(const ChangeLog&) const = default;
};
GLIM_DECLARE_JSON_RECORD(ChangeLog)

// Remote "version_control": application versions.
struct VersionControl {
    std::string lastestVersion;
    std::string minVersion;
    bool operator==(const VersionControl&) const = default;
};
GLIM_DECLARE_JSON_RECORD(VersionControl)

}  // namespace glim
