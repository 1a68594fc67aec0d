#pragma once
// Which avatars the player may pick: avatar i unlocks when the trophy count reaches its level,
// and the first locked one can be unlocked early by a rewarded advert ("save_avatar_unlock"
// keeps the highest index so unlocked). The unlock levels and the pictures may differ in
// length: only the avatars that have both count, and stored indexes are kept inside them.
#include <optional>
#include <vector>

namespace glim {

enum class AvatarStatus { unlock = 0, nextUnlock = 1, lockavatar = 2 };

struct AvatarUnlocks {
    // One status per avatar that has both a picture and a level.
    std::vector<AvatarStatus> statuses;
    // The highest unlocked index (-1 when none is).
    int highest = -1;
    // The level of the next avatar to unlock; none when all are unlocked.
    std::optional<int> nextLevel;

    static AvatarUnlocks Compute(const std::vector<int>& levelUnlock, int pictureCount,
                                 int trophies, int saveAvatarUnlock);
    // The avatar a stored "AVATAR_ID" names, or 0 when it names none of `count`.
    static int SelectedIndex(int avatarId, int count);
};

}  // namespace glim
