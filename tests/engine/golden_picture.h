#pragma once
// A saved frame read back as RGBA32 pixels, and a frame compared with its golden picture in
// tests/golden (GLIMMORA_UPDATE_GOLDEN=1 rewrites the golden picture from the frame instead).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace eng::test {

struct Pixels {
    SDL_Surface* surface = nullptr;
    Pixels() = default;
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    ~Pixels() { SDL_FreeSurface(surface); }
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Reads a PNG as RGBA32.
inline bool Load(const std::string& path, Pixels& out) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return false;
    out.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return out.surface != nullptr;
}

// The w x h frame saved at `shot` against tests/golden/`name`. Anti-aliased edges may move a
// little between library versions, shapes may not: fewer than one pixel in 500 may differ by
// more than 24 in a channel.
inline void ExpectLikeGolden(const std::string& shot, const std::string& name, int w, int h) {
    const std::string golden = std::string(GLIMMORA_SOURCE_DIR) + "/tests/golden/" + name;
    if (std::getenv("GLIMMORA_UPDATE_GOLDEN")) {
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden picture rewritten: " << golden;
    }
    Pixels got, want;
    ASSERT_TRUE(Load(shot, got)) << "cannot read " << shot;
    ASSERT_TRUE(Load(golden, want))
        << "missing " << golden << " (GLIMMORA_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(want.surface->w, w);
    ASSERT_EQ(want.surface->h, h);
    ASSERT_EQ(got.surface->w, w);
    ASSERT_EQ(got.surface->h, h);
    int off = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const SDL_Color a = got.At(x, y), b = want.At(x, y);
            off += std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24;
        }
    }
    EXPECT_LT(off, w * h / 500) << off << " pixels differ; the frame is at " << shot;
}

}  // namespace eng::test
