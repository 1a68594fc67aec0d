/*
 * Maps a reward type to its picture path and swaps the sprite on a node's image.
 */
#include "progression/daily_pictures.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/sprite_cache.h"
#include "progression/progression_keys.h"

namespace glim::daily_pictures {

const char* Currency(std::string_view rewardType) {
    return rewardType == progression_keys::kSoft ? kCash : kGem;
}

void SetPicture(eng::Node* node, const char* path, bool nativeSize) {
    auto* image = node != nullptr ? node->GetComponent<eng::Image>() : nullptr;
    // A null node or one without an image is skipped, so callers need not check first.
    if (image == nullptr) return;
    image->sprite = eng::SpriteCache::Default().Get(path);
    if (nativeSize) image->SetNativeSize();
}

}  // namespace glim::daily_pictures
