#pragma once
// Drops the textures a renderer cache has not used for a while.
#include <SDL.h>

#include <cstdint>

namespace eng {

// `entries` maps a key to an entry with `last_frame`; `texture_of(entry)` names its texture.
template <typename Map, typename TextureOf>
void EvictUnused(Map& entries, uint64_t frame, uint64_t keep_frames, TextureOf texture_of) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.last_frame > keep_frames) {
            SDL_DestroyTexture(texture_of(it->second));
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
