// Text rasterising: one picture per distinct text, size, colour and weight, reused while drawn.
#include <gtest/gtest.h>

#include "engine/render/headless_output.h"
#include "engine/render/text_rasterizer.h"

namespace eng {
namespace {

// One rasterizer serves the whole table, so the counts accumulate and the order of the rows
// matters. A row that reuses a picture must leave the total of the row before it, and a new look
// must raise it by exactly one.
TEST(TextRasterizer, RasterisesEachDistinctLookOnce) {
    HeadlessOutput output(32, 32);
    ASSERT_TRUE(output.Ok());
    TextRasterizer texts(output.Renderer(), GLIMMORA_FONT_DIR);
    const SDL_Color pink{255, 80, 160, 255};
    struct Step {
        const char* what;
        const char* text;
        int size;
        bool bold;
        SDL_Color color;
        uint64_t rasterised;  // total after this step
    };
    const Step steps[] = {
        {"first", "Glimmora", 24, false, pink, 1},
        {"same again", "Glimmora", 24, false, pink, 1},
        {"other alpha only (drawn with alpha)", "Glimmora", 24, false, {255, 80, 160, 10}, 1},
        {"other size", "Glimmora", 30, false, pink, 2},
        {"bold", "Glimmora", 24, true, pink, 3},
        {"other colour", "Glimmora", 24, false, {0, 0, 0, 255}, 4},
        {"other text", "Dress up", 24, false, pink, 5},
    };
    for (const Step& s : steps) {
        const TextRasterizer::Image img = texts.Get(s.text, s.size, s.bold, s.color);
        ASSERT_NE(img.texture, nullptr) << s.what;
        // Eight characters on one line are wider than tall, so an empty picture of 0 x 0 fails
        // here even when it has a texture.
        EXPECT_GT(img.width, img.height) << s.what;
        EXPECT_EQ(texts.Rasterised(), s.rasterised) << s.what;
    }
    const auto bigger = texts.Get("Glimmora", 48, false, pink);
    const auto smaller = texts.Get("Glimmora", 24, false, pink);
    EXPECT_GT(bigger.width, smaller.width);
}

TEST(TextRasterizer, WrapsAtTheGivenWidthAndRefusesFontPaths) {
    HeadlessOutput output(32, 32);
    TextRasterizer texts(output.Renderer(), GLIMMORA_FONT_DIR);
    const SDL_Color white{255, 255, 255, 255};
    const auto one_line = texts.Get("a long line of words to wrap", 20, false, white);
    // The last argument is the wrap width. The call before leaves it out, which gives the height
    // of a single line to compare with.
    const auto wrapped = texts.Get("a long line of words to wrap", 20, false, white, 120);
    EXPECT_LE(wrapped.width, 120);
    // A single break would give roughly two line heights, so passing takes about three lines.
    EXPECT_GT(wrapped.height, one_line.height * 2);
    // Layouts name fonts by file; a path out of the font directory draws nothing.
    EXPECT_EQ(
        texts.Get("x", 20, false, white, 0, TextRasterizer::LineAlign::Left, "../../etc/passwd")
            .texture,
        nullptr);
    // A well-formed name that is not in the font directory gives no texture either; no other font
    // is put in its place.
    EXPECT_EQ(
        texts.Get("x", 20, false, white, 0, TextRasterizer::LineAlign::Left, "Missing.ttf").texture,
        nullptr);
}

}  // namespace
}  // namespace eng
