#pragma once
// GPU copies of pictures, made once per picture version and freed when no longer drawn.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/rgba_view.h"

namespace eng {

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for picture `id`; a different `version` (or size) replaces the old texture.
    SDL_Texture* Get(const void* id, uint64_t version, const RgbaView& pixels);
    // Frees the texture of a picture that is going away.
    void Forget(const void* id);
    // Frees textures not drawn for a while.
    void EndFrame();
    size_t Size() const { return entries_.size(); }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        const uint8_t* pixels = nullptr;
        int width = 0, height = 0;
        uint64_t last_frame = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const void*, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace eng
