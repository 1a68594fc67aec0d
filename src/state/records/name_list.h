/*
 * A record that wraps one list of strings, with its JSON reader and writer declared beside it.
 */
#pragma once
// Built-in display-name lists ("names/competitor_names.json").
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

struct NameList {
    // An entry that cannot be read as text becomes an empty string, so later positions do not
    // shift.
    std::vector<std::string> names;
    bool operator==(const NameList&) const = default;
};
GLIM_DECLARE_JSON_RECORD(NameList)

}  // namespace glim
