#pragma once
// The pictures the daily screens swap at run time (layouts name the others), and the one way
// they put a picture on an image.
#include <string_view>

namespace eng {
class Node;
}

namespace glim::daily_pictures {

inline constexpr const char* kCash = "builtin/ui/icons/cash.png";
inline constexpr const char* kGem = "builtin/ui/icons/gem.png";
inline constexpr const char* kGemBig = "builtin/ui/icons/gem_big.png";
inline constexpr const char* kDayNormal = "builtin/ui/login/day_normal.png";
inline constexpr const char* kDayClaim = "builtin/ui/daily/day_claim.png";
inline constexpr const char* kLastDayNormal = "builtin/ui/daily/day_big_normal.png";
inline constexpr const char* kLastDayClaim = "builtin/ui/daily/day_big_claim.png";
inline constexpr const char* kMissionRow = "builtin/ui/daily/mission_row.png";
inline constexpr const char* kMissionRowDone = "builtin/ui/daily/mission_row_done.png";

// The cash picture for "SOFT", the gem picture otherwise.
const char* Currency(std::string_view rewardType);
// Puts the picture on the node's image; with `nativeSize` the node takes the picture's size.
void SetPicture(eng::Node* node, const char* path, bool nativeSize = false);

}  // namespace glim::daily_pictures
