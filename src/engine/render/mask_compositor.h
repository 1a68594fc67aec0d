#pragma once
// Masks done on the CPU so they work on every renderer (the software one has no custom blend
// modes): a masked sprite's pixels are multiplied by the masks' coverage and the result is kept
// as a texture until the sprite, a mask or their relative placement changes.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/rgba_view.h"

namespace eng {

enum class MaskMode { VisibleInside, VisibleOutside };

class MaskCompositor {
  public:
    // A picture placed on the canvas: `to_canvas` maps its pixel coordinates to canvas units.
    // `id` and `version` identify the pixels (a new version means new pixels).
    struct Source {
        const void* id = nullptr;
        uint64_t version = 0;
        RgbaView pixels;
        Affine to_canvas;
        // Masks: alpha above the cutoff counts as fully inside; a negative cutoff uses the
        // alpha itself as coverage (soft edges).
        float cutoff = -1.0f;
    };

    explicit MaskCompositor(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    // Sprite pixels times mask coverage (the highest coverage of any mask at that point):
    // kept where covered for VisibleInside, kept where uncovered for VisibleOutside.
    static std::vector<uint8_t> Composite(const Source& sprite, std::span<const Source> masks,
                                          MaskMode mode);

    // The composited texture for the renderer `owner`, recomputed only when its inputs change.
    SDL_Texture* Get(const void* owner, const Source& sprite, std::span<const Source> masks,
                     MaskMode mode);
    // Frees the textures of owners not drawn for a while (destroyed or hidden renderers).
    void EndFrame();
    // Times a composite was computed since creation.
    uint64_t Composites() const { return composites_; }

  private:
    struct Key {
        const void* sprite = nullptr;
        uint64_t sprite_version = 0;
        MaskMode mode = MaskMode::VisibleInside;
        std::vector<const void*> masks;
        std::vector<uint64_t> versions;
        std::vector<int32_t> relative;  // quantised sprite-pixel → mask-pixel maps
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t last_frame = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const void*, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t composites_ = 0;
};

}  // namespace eng
