/*
 * Keeps one SDL texture per picture id, uploading pixels on first use and again when the picture
 * changes. Get stamps the entry with the current frame, and EndFrame advances that count and
 * evicts by it. Callers borrow the textures and should ask again each frame.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/evict_unused.h"
#include "platform/log.h"

namespace eng {
namespace {
constexpr uint64_t kKeepFrames = 300;
}

TextureCache::~TextureCache() {
    for (auto& [id, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Get(const void* id, uint64_t version, const RgbaView& pixels) {
    if (pixels.Empty()) return nullptr;
    auto it = entries_.find(id);
    if (it != entries_.end()) {
        Entry& e = it->second;
        // The pixel address is only compared, never read, so a picture whose buffer moved is
        // uploaded again even at the same version.
        if (e.version == version && e.pixels == pixels.pixels && e.width == pixels.width &&
            e.height == pixels.height) {
            e.last_frame = frame_;
            return e.texture;
        }
        // Removed before the new texture is made, so a failed creation leaves no stale entry
        // behind.
        SDL_DestroyTexture(e.texture);
        entries_.erase(it);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!texture) {
        plat::Log().warn("render: cannot create a {}x{} texture: {}", pixels.width, pixels.height,
                         SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.pixels, pixels.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entries_[id] = Entry{texture, version, pixels.pixels, pixels.width, pixels.height, frame_};
    return texture;
}

void TextureCache::Forget(const void* id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

void TextureCache::EndFrame() {
    ++frame_;
    EvictUnused(entries_, frame_, kKeepFrames, [](const auto& e) { return e.texture; });
}

}  // namespace eng
