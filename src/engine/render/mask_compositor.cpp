/*
 * Multiplies a sprite's alpha by mask coverage and caches the result as one texture per owner. Get
 * builds a key from picture ids, versions and quantised placements, and runs Composite only when
 * that key differs from the stored one or the texture has to be created. Both map sprite pixels
 * into each mask's pixels through canvas space. EndFrame advances the frame counter that Get
 * stamps on entries, so it has to run once per frame for eviction to keep time.
 */
#include "engine/render/mask_compositor.h"

#include <algorithm>
#include <cmath>

#include "engine/render/evict_unused.h"
#include "platform/clamp_int.h"
#include "platform/log.h"

namespace eng {
namespace {

constexpr uint64_t kKeepFrames = 120;

// Nearest-pixel lookup with no blending between mask pixels; a point off the mask has coverage 0.
// The cutoff test is strict: at 0.5, alpha 128 passes and 127 does not.
float CoverageAt(const MaskCompositor::Source& mask, const Affine& sprite_to_mask, float x,
                 float y) {
    const Vec2 m = sprite_to_mask.Apply({x, y});
    const int ix = plat::ClampToInt<int>(std::floor(m.x));
    const int iy = plat::ClampToInt<int>(std::floor(m.y));
    if (ix < 0 || iy < 0 || ix >= mask.pixels.width || iy >= mask.pixels.height) return 0.0f;
    const float alpha = mask.pixels.At(ix, iy)[3] / 255.0f;
    if (mask.cutoff >= 0.0f) return alpha > mask.cutoff ? 1.0f : 0.0f;
    return alpha;
}

// Works in thousandths: maps that differ by less can share a key and so reuse the old composite.
int32_t Quantise(float v) {
    return plat::RoundToInt<int32_t>(v * 1000.0f);
}

}  // namespace

MaskCompositor::~MaskCompositor() {
    for (auto& [owner, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

std::vector<uint8_t> MaskCompositor::Composite(const Source& sprite, std::span<const Source> masks,
                                               MaskMode mode) {
    const RgbaView& src = sprite.pixels;
    std::vector<uint8_t> out(static_cast<size_t>(std::max(src.width, 0)) * std::max(src.height, 0) *
                             4);
    if (src.Empty()) return out;
    std::vector<Affine> to_mask;
    to_mask.reserve(masks.size());
    // Sprite pixels go to canvas units, then back through the mask's own placement.
    for (const Source& m : masks) to_mask.push_back(m.to_canvas.Inverse() * sprite.to_canvas);

    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            // Starts at 0, so with no masks VisibleInside clears the sprite and VisibleOutside
            // leaves it unchanged.
            float cover = 0.0f;
            for (size_t i = 0; i < masks.size() && cover < 1.0f; ++i) {
                // A mask shrunk to nothing covers nothing.
                if (masks[i].pixels.Empty() || masks[i].to_canvas.Determinant() == 0.0f) continue;
                cover = std::max(cover, CoverageAt(masks[i], to_mask[i], x + 0.5f, y + 0.5f));
            }
            // Alpha 200 under coverage 0.25 becomes 50 for VisibleInside and 150 for
            // VisibleOutside.
            const float keep = mode == MaskMode::VisibleInside ? cover : 1.0f - cover;
            const uint8_t* p = src.At(x, y);
            uint8_t* o = out.data() + (static_cast<size_t>(y) * src.width + x) * 4;
            o[0] = p[0];
            o[1] = p[1];
            o[2] = p[2];
            o[3] = static_cast<uint8_t>(std::lround(p[3] * keep));
        }
    }
    return out;
}

SDL_Texture* MaskCompositor::Get(const void* owner, const Source& sprite,
                                 std::span<const Source> masks, MaskMode mode) {
    if (sprite.pixels.Empty()) return nullptr;
    Key key;
    key.sprite = sprite.id;
    key.sprite_version = sprite.version;
    key.mode = mode;
    for (const Source& m : masks) {
        key.masks.push_back(m.id);
        key.versions.push_back(m.version);
        key.relative.push_back(Quantise(m.cutoff));
        const Affine rel = m.to_canvas.Inverse() * sprite.to_canvas;
        for (float v : {rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty})
            key.relative.push_back(Quantise(v));
    }

    Entry& entry = entries_[owner];
    // Stamped before the hit test, so a reused texture also counts as drawn.
    entry.last_frame = frame_;
    if (entry.texture && entry.key == key) return entry.texture;

    if (!entry.texture || entry.width != sprite.pixels.width ||
        entry.height != sprite.pixels.height) {
        SDL_DestroyTexture(entry.texture);
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              sprite.pixels.width, sprite.pixels.height);
        if (!entry.texture) {
            plat::Log().warn("mask: cannot create a {}x{} texture: {}", sprite.pixels.width,
                             sprite.pixels.height, SDL_GetError());
            // Drops the entry, whose old texture is already destroyed; the entry reference dangles
            // from here on.
            entries_.erase(owner);
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = sprite.pixels.width;
        entry.height = sprite.pixels.height;
    }
    const std::vector<uint8_t> pixels = Composite(sprite, masks, mode);
    SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), sprite.pixels.width * 4);
    entry.key = std::move(key);
    ++composites_;
    return entry.texture;
}

void MaskCompositor::EndFrame() {
    ++frame_;
    // An entry used in the frame just ended has an age of 1, and it goes once the age exceeds 120.
    EvictUnused(entries_, frame_, kKeepFrames, [](const auto& e) { return e.texture; });
}

}  // namespace eng
