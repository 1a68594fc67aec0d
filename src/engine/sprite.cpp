/*
 * Turns PNG bytes into sprites holding tightly packed RGBA pixels, and builds or samples such
 * sprites directly. Files and memory buffers share one path: Refusal inspects the raw bytes,
 * SDL_image decodes them, and FromSurface copies the result into a vector the sprite owns. Refusal
 * must run before the decoder, because the decoder allocates from the size the header declares.
 * The loaders return nullptr on failure, and the quiet one leaves reporting to its caller.
 */
#include "engine/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "platform/log.h"
#include "platform/outside_file.h"

namespace eng {
namespace {

uint64_t g_nextSpriteId = 0;

// Pictures come from the content folder and from the game server. Only PNGs are decoded, and
// only after their header says a size the game can hold: a few bytes of hostile PNG can
// declare 100,000 x 100,000 pixels, which the decoder would try to allocate.
constexpr uint32_t kMaxPictureSide = 8192;
// 16,777,216 pixels, or 64 MiB as RGBA. 8192 x 2048 just fits, while 8192 x 8192 passes the side
// limit and fails this one.
constexpr uint64_t kMaxPicturePixels = 4096u * 4096u;

}  // namespace

// Reads only the bytes and decodes nothing; an empty string means accepted, so callers test the
// result with empty().
std::string Sprite::Refusal(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr uint8_t kHeader[4] = {'I', 'H', 'D', 'R'};
    // 24 bytes reach the end of the height field: 8 of signature, 4 of chunk length, 4 of type, 4
    // of width and 4 of height. The size test comes first because the comparisons and reads below
    // index without checks.
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
        !std::equal(kHeader, kHeader + 4, bytes.begin() + 12)) {
        return "not a PNG";
    }
    // PNG integers are big-endian: 00 00 01 2C reads as 256 + 44 = 300.
    const auto be32 = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
               uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
        uint64_t{w} * h > kMaxPicturePixels) {
        return "a PNG of " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
               std::to_string(kMaxPictureSide) + " a side and " +
               std::to_string(kMaxPicturePixels) + " in all)";
    }
    // Every chunk (length, type, data, check) inside the bytes, up to the end chunk: the
    // decoder would otherwise read a chunk that claims 700 MB past the end for seconds.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint64_t length = be32(at);
        // The loop condition guarantees at + 12 bytes, so this subtraction cannot wrap. Comparing
        // with what remains, rather than adding length to at, also avoids overflow.
        if (length > bytes.size() - at - 12) return "a PNG with a chunk longer than the file";
        if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IEND")) return {};
        // 12 covers the length, type and check fields around the data. A 13-byte header chunk at 8
        // puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return "a PNG cut short (no end chunk)";
}

namespace {

// The one decoding path: nullptr with the reason in `error` when refused or undecodable.
SDL_Surface* DecodeSurface(std::span<const uint8_t> bytes, std::string* error) {
    std::string why = Sprite::Refusal(bytes);
    if (!why.empty()) {
        if (error) *error = std::move(why);
        return nullptr;
    }
    // SDL reads the caller's buffer in place, so the bytes must stay alive until decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s && error) *error = IMG_GetError();
    return s;
}

// Takes ownership of the loaded surface and frees it even when the conversion fails, so callers
// must not touch it afterwards.
std::shared_ptr<Sprite> FromSurface(SDL_Surface* loaded, Vec2 pivot, float ppu) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed w * 4, while the sprite's rows have
    // no padding.
    for (int y = 0; y < h; ++y)
        std::memcpy(
            px.data() + static_cast<size_t>(y) * w * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return std::make_shared<Sprite>(w, h, std::move(px), pivot, ppu);
}

}  // namespace

Sprite::Sprite(int width, int height, std::vector<uint8_t> rgba, Vec2 pivot, float pixelsPerUnit)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      rgba_(std::move(rgba)),
      pivot_(pivot),
      ppu_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      id_(++g_nextSpriteId) {
    // Makes the buffer match the size, which PixelAt relies on: a 2 x 2 sprite gets 16 bytes, with
    // missing ones filled with zero and extra ones dropped.
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& path, Vec2 pivot, float ppu) {
    std::string error;
    auto sp = Decode(path, pivot, ppu, &error);
    if (!sp) plat::Log().warn("Picture not loaded: {}: {}", plat::Excerpt(path, 300), error);
    return sp;
}

std::shared_ptr<Sprite> Sprite::FromFileQuiet(const std::string& path, std::string* error) {
    return Decode(path, {0.5f, 0.5f}, 100.0f, error);
}

std::shared_ptr<Sprite> Sprite::Decode(const std::string& path, Vec2 pivot, float ppu,
                                       std::string* error) {
    // Read as an outside file first: a FIFO or a device never reaches the decoder.
    const std::optional<std::vector<uint8_t>> bytes =
        plat::ReadOutsideFile(path, plat::kMaxOutsideFileBytes, error);
    if (!bytes) return nullptr;
    SDL_Surface* s = DecodeSurface(*bytes, error);
    if (!s) return nullptr;
    auto sp = FromSurface(s, pivot, ppu);
    // The path serves as the name until a caller sets another, as SpriteCache does with its key.
    if (sp) sp->SetName(path);
    return sp;
}

std::shared_ptr<Sprite> Sprite::FromMemory(std::span<const uint8_t> bytes, Vec2 pivot, float ppu) {
    if (bytes.empty()) {
        plat::Log().warn("Picture not decoded: no bytes");
        return nullptr;
    }
    std::string error;
    SDL_Surface* s = DecodeSurface(bytes, &error);
    if (!s) {
        plat::Log().warn("Picture not decoded: {}", error);
        return nullptr;
    }
    return FromSurface(s, pivot, ppu);
}

std::shared_ptr<Sprite> Sprite::Solid(int width, int height, Color c) {
    auto to8 = [](float v) {
        // Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128, and 1.0
        // still ends at 255.
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    // Negative sides count as zero, as in the constructor, so they give an empty picture instead
    // of a huge allocation.
    std::vector<uint8_t> px(static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = to8(c.r);
        px[i + 1] = to8(c.g);
        px[i + 2] = to8(c.b);
        px[i + 3] = to8(c.a);
    }
    return std::make_shared<Sprite>(width, height, std::move(px));
}

Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace eng
