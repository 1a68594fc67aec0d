/*
 * Works out avatar statuses from a trophy count and a stored advert unlock, on plain indexes and
 * without reading or writing any storage.
 */
#include "progression/avatar_unlocks.h"

#include <algorithm>

namespace glim {

AvatarUnlocks AvatarUnlocks::Compute(const std::vector<int>& levelUnlock, int pictureCount,
                                     int trophies, int saveAvatarUnlock) {
    AvatarUnlocks out;
    const int count = std::max(0, std::min(static_cast<int>(levelUnlock.size()), pictureCount));
    if (count == 0) return out;
    // The last avatar reached in order, stopping at the first one above the trophy count.
    int reached = -1;
    // With levels 0, 10, 30, 20 and 25 trophies the walk ends at index 1: the 30 blocks index 3
    // although its own level is met.
    while (reached + 1 < count && levelUnlock[static_cast<size_t>(reached + 1)] <= trophies) {
        ++reached;
    }
    // A stored index of 9 with 5 avatars becomes 4. The early return for an empty list guarantees
    // count - 1 is at least 0, as std::clamp needs its bounds in order.
    const int byAdvert = std::clamp(saveAvatarUnlock, -1, count - 1);
    out.highest = std::max(byAdvert, reached);
    out.statuses.resize(static_cast<size_t>(count), AvatarStatus::lockavatar);
    for (int i = 0; i < count; ++i) {
        if (i <= out.highest) {
            out.statuses[static_cast<size_t>(i)] = AvatarStatus::unlock;
        } else if (i == out.highest + 1) {
            out.statuses[static_cast<size_t>(i)] = AvatarStatus::nextUnlock;
        }
    }
    if (out.highest + 1 < count) out.nextLevel = levelUnlock[static_cast<size_t>(out.highest + 1)];
    return out;
}

int AvatarUnlocks::SelectedIndex(int avatarId, int count) {
    return avatarId >= 0 && avatarId < count ? avatarId : 0;
}

}  // namespace glim
