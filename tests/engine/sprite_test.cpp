/*
 * Decodes pictures from memory and checks that unfit input is refused before a decoder sees it.
 * Helper functions encode real PNGs, build bare headers and damage finished files, so no picture
 * files are needed on disk. Each refusal must give a null sprite and a single log line. The last
 * test builds a directory tree with links and checks which relative paths the cache agrees to
 * resolve.
 */
#include "engine/sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/sprite_cache.h"
#include "platform/log.h"

namespace eng {
namespace {

std::vector<uint8_t> PngBytes(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    // The buffer is fixed, so the encoded picture must fit in 64 KiB. A raw 8192 x 2 picture
    // already takes 65,536 bytes and fits only because a single colour compresses well.
    std::vector<uint8_t> out(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 leaves the stream open after saving, so its position can still be read as the encoded
    // length.
    IMG_SavePNG_RW(s, rw, 0);
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

TEST(Sprite, DecodesDownloadedBytesIntoStraightRgba) {
    auto bytes = PngBytes(6, 3, 10, 20, 30, 128);
    SpritePtr s = Sprite::FromMemory(bytes);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), 6);
    EXPECT_EQ(s->height(), 3);
    // This is the last pixel: row 2, column 5 of a 6-wide picture, at byte 17 * 4 = 68. Colours
    // multiplied by the alpha of 128 would read about 5, 10, 15 here instead of 10, 20, 30.
    const uint8_t* p = s->pixels() + (2 * 6 + 5) * 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{10, 20, 30, 128}));
    // Six pixels measure 0.06, so a unit is 100 pixels.
    EXPECT_EQ(s->UnitSize().x, 0.06f);

    SpritePtr other = Sprite::FromMemory(bytes);
    EXPECT_NE(other->id(), s->id());  // a texture cache can tell them apart
    uint64_t v = s->version();
    s->mutablePixels()[0] = 255;
    s->Touch();
    EXPECT_GT(s->version(), v);

    plat::LogCapture capture;
    std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_EQ(Sprite::FromMemory(junk), nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// A PNG header declaring `w` x `h` pixels and no picture data.
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (uint32_t v : {w, h}) {
        // PNG stores numbers with the high byte first: 100000 becomes 0, 1, 134, 160.
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(v >> shift));
    }
    // Eight bits a channel and colour type 6 (RGBA), then three zero method bytes and four zero
    // bytes where the checksum goes.
    out.insert(out.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return out;
}

// The PNG with its second chunk claiming 700 MB (the decoder would read past the end).
std::vector<uint8_t> LongChunk(std::vector<uint8_t> png) {
    // The signature takes 8 bytes and the header chunk 25, so byte 33 is the high byte of the next
    // chunk's length; 0x2d there adds 0x2d000000, about 755 million.
    png[33] = 0x2d;
    return png;
}
std::vector<uint8_t> Cut(std::vector<uint8_t> png, size_t drop) {
    // The drop must not exceed the size, or the subtraction wraps. Dropping 12 bytes removes
    // exactly the closing chunk: length, type and checksum of 4 bytes each.
    png.resize(png.size() - drop);
    return png;
}

// Only PNGs whose header gives a size the game can hold reach the decoder.
TEST(Sprite, PicturesTooLargeOrNotPngAreRefusedBeforeDecoding) {
    // A valid picture in another format, so its refusal rests on the format and not on damage.
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    std::vector<uint8_t> bmpBytes(4096);
    SDL_RWops* rw = SDL_RWFromMem(bmpBytes.data(), static_cast<int>(bmpBytes.size()));
    SDL_SaveBMP_RW(bmp, rw, 0);
    bmpBytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(bmp);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* line;
    };
    // The size rows sit just past the limits: a side of 8193 fails while 8192 is accepted below,
    // and 8192 x 4097 has allowed sides but over 33.5 million pixels in all.
    const Case cases[] = {
        {"100,000 a side", PngHeader(100000, 100000), "a PNG of 100000 x 100000 pixels"},
        {"one side too long", PngHeader(8193, 1), "a PNG of 8193 x 1 pixels"},
        {"too many in all", PngHeader(8192, 4097), "a PNG of 8192 x 4097 pixels"},
        {"no pixels", PngHeader(0, 5), "a PNG of 0 x 5 pixels"},
        {"a BMP", bmpBytes, "not a PNG"},
        {"a chunk past the end", LongChunk(PngBytes(4, 4, 1, 2, 3, 255)),
         "a chunk longer than the file"},
        {"cut short", Cut(PngBytes(4, 4, 1, 2, 3, 255), 12), "a PNG cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::LogCapture capture;
        EXPECT_EQ(Sprite::FromMemory(c.bytes), nullptr);
        EXPECT_EQ(capture.Count(c.line), 1u);
        // A second line would mean that something after the first refusal had also run and
        // complained.
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
    // The largest allowed shape still decodes.
    EXPECT_NE(Sprite::FromMemory(PngBytes(8192, 2, 1, 2, 3, 255)), nullptr);
}

// The content directory's one rule: plain relative names only, and links are taken only while
// they stay inside (a picture or screens/ linked out of the tree is refused).
TEST(SpriteCache, PathsStayInsideTheContentDirectory) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("glimmora_sprite_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since creating a link
    // fails if its name exists.
    fs::remove_all(root);
    fs::create_directories(root / "content/builtin/uploads");
    fs::create_directories(root / "outside");
    std::ofstream(root / "content/builtin/uploads/a.png") << "png";
    std::ofstream(root / "outside/secret.png") << "secret";
    fs::create_directory_symlink(root / "outside", root / "content/screens");
    fs::create_symlink(root / "outside/secret.png", root / "content/builtin/leak.png");
    fs::create_symlink(root / "content/builtin/uploads/a.png", root / "content/builtin/same.png");
    SpriteCache cache((root / "content").string());
    struct Case {
        const char* path;
        bool inside;
    };
    // Resolving judges the place, not the existence, so a missing file inside passes. "a/../b.png"
    // would end up inside but is refused for its form, while the two links that lead out are
    // refused for their target.
    for (Case c : {Case{"builtin/uploads/a.png", true}, Case{"builtin/same.png", true},
                   Case{"builtin/missing.png", true}, Case{"a/../b.png", false},
                   Case{"./builtin/uploads/a.png", false}, Case{"../secret.png", false},
                   Case{"a/../../b.png", false}, Case{"/etc/passwd", false}, Case{"", false},
                   Case{"screens/secret.png", false}, Case{"builtin/leak.png", false}}) {
        EXPECT_EQ(!cache.Resolve(c.path).empty(), c.inside) << c.path;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace eng
