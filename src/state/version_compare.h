#pragma once
// Application versions as the update notice compares them: dot-separated numbers, so "1.10"
// is newer than "1.9" and "1.2" equals "1.2.0".
#include <string_view>

namespace glim {

// Negative when a is older than b, 0 when they are the same version, positive when newer.
// Each piece compares by its leading number, then by whatever text follows it ("2b" after
// "2a"); a missing piece counts as 0.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace glim
