/*
 * Cuts a picture to a clockwise sweep by zeroing alpha outside it, and caches one texture per
 * owner. Get compares picture, version, origin and the amount in thousandths, and calls Cut only
 * on a difference or for a new texture. EndFrame moves the frame count on and evicts entries whose
 * last Get is more than 120 counts back.
 */
#include "engine/render/radial_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/evict_unused.h"

namespace eng {
namespace {
constexpr uint64_t kKeepFrames = 120;
}

RadialFill::~RadialFill() {
    for (auto& [owner, e] : entries_) SDL_DestroyTexture(e.texture);
}

std::vector<uint8_t> RadialFill::Cut(const RgbaView& pixels, float amount, int origin) {
    std::vector<uint8_t> out(pixels.pixels,
                             pixels.pixels + static_cast<size_t>(pixels.width) * pixels.height * 4);
    const float turn = 2.0f * std::numbers::pi_v<float>;
    const float sweep = std::clamp(amount, 0.0f, 1.0f) * turn;
    // Wraps into 0..3, negatives included: -1 becomes 3 and 5 becomes 1.
    const float start = static_cast<float>(((origin % 4) + 4) % 4) * turn / 4.0f;
    const float cx = pixels.width * 0.5f, cy = pixels.height * 0.5f;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            // Clockwise from the top on a y-down picture.
            float a = std::atan2(x + 0.5f - cx, cy - (y + 0.5f)) - start;
            // The angle can be as low as -2.5 pi and fmod keeps the sign, so two turns are added
            // first; a negative result would pass the sweep test.
            a = std::fmod(a + 2.0f * turn, turn);
            // A pixel exactly on the start line has angle 0, which is not above a sweep of 0, so
            // an empty fill needs its own test.
            if (a > sweep || sweep <= 0.0f)
                out[(static_cast<size_t>(y) * pixels.width + x) * 4 + 3] = 0;
        }
    return out;
}

SDL_Texture* RadialFill::Get(const void* owner, const void* picture, uint64_t version,
                             const RgbaView& pixels, float amount, int origin) {
    if (pixels.Empty()) return nullptr;
    // Amounts 0.5004 and 0.5 both give 500, so tiny changes reuse the texture.
    const int thousandths = static_cast<int>(std::lround(std::clamp(amount, 0.0f, 1.0f) * 1000.0f));
    Entry& e = entries_[owner];
    e.last_frame = frame_;
    if (e.texture && e.picture == picture && e.version == version && e.amount == thousandths &&
        e.origin == origin)
        return e.texture;
    if (!e.texture || e.width != pixels.width || e.height != pixels.height) {
        SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      pixels.width, pixels.height);
        if (!e.texture) {
            entries_.erase(owner);
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = pixels.width;
        e.height = pixels.height;
    }
    const std::vector<uint8_t> cut = Cut(pixels, thousandths / 1000.0f, origin);
    SDL_UpdateTexture(e.texture, nullptr, cut.data(), pixels.width * 4);
    e.picture = picture;
    e.version = version;
    e.amount = thousandths;
    e.origin = origin;
    return e.texture;
}

void RadialFill::EndFrame() {
    ++frame_;
    EvictUnused(entries_, frame_, kKeepFrames, [](const auto& e) { return e.texture; });
}

}  // namespace eng
