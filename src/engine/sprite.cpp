#include "engine/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"
#include "platform/outside_file.h"

namespace eng {
namespace {

uint64_t g_nextSpriteId = 0;

std::shared_ptr<Sprite> FromSurface(SDL_Surface* loaded, Vec2 pivot, float ppu) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_LockSurface(rgba);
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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        if (error) *error = IMG_GetError();
        return nullptr;
    }
    auto sp = FromSurface(s, pivot, ppu);
    if (sp) sp->SetName(path);
    return sp;
}

std::shared_ptr<Sprite> Sprite::FromMemory(std::span<const uint8_t> bytes, Vec2 pivot, float ppu) {
    if (bytes.empty()) {
        plat::Log().warn("Picture not decoded: no bytes");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        plat::Log().warn("Picture not decoded: {}", IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, pivot, ppu);
}

std::shared_ptr<Sprite> Sprite::Solid(int width, int height, Color c) {
    auto to8 = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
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
    const uint8_t* p = rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace eng
