// The game's own picture of the screen: the canvas only (no letterbox bars), top row first, cut
// by rows, and PNG bytes that decode back to the same pixels.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_picture.h"

namespace eng {
namespace {

const uint8_t* Pixel(const RgbPicture& p, int x, int y) {
    return &p.pixels[(static_cast<size_t>(y) * p.width + x) * 3];
}

TEST(ScreenPicture, TheCanvasIsReadTopRowFirstWithoutTheBars) {
    // A wide output puts bars left and right; the picture is the canvas alone.
    HeadlessOutput output(300, 267);
    ASSERT_TRUE(output.Ok());
    SceneRenderer renderer(output);
    renderer.background = {0, 0, 1, 1};
    Engine engine;
    Node* top = engine.sceneRoot()->CreateUIChild("top");
    top->SetAnchors({0, 1}, {1, 1});
    top->SetPivot({0.5f, 1.0f});
    top->SetSizeDelta({0, 100});
    top->AddComponent<Image>()->color = {1, 0, 0, 1};
    RendererPicture camera(renderer, engine);
    const std::optional<RgbPicture> picture = camera.Take();
    ASSERT_TRUE(picture.has_value());
    const SDL_Rect view = output.Box().Viewport();
    EXPECT_EQ(picture->width, view.w);
    EXPECT_EQ(picture->height, view.h);
    ASSERT_LT(view.w, 300);
    // The red band is at the top of the canvas, the background below it.
    EXPECT_EQ(Pixel(*picture, 0, 0)[0], 255);
    EXPECT_EQ(Pixel(*picture, view.w - 3, 0)[0], 255);
    EXPECT_EQ(Pixel(*picture, 0, view.h - 1)[2], 255);
    EXPECT_EQ(Pixel(*picture, 0, view.h - 1)[0], 0);
}

TEST(ScreenPicture, RowsAreKeptWithinThePictureAndEncodedLosslessly) {
    RgbPicture p{4, 10, {}};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 4; ++x)
            p.pixels.insert(p.pixels.end(), {uint8_t(y * 20), uint8_t(x), 7});
    struct Case {
        int top, height;
        int keptHeight, firstRow;
    };
    const Case cases[] = {{0, 7, 7, 0},  {3, 4, 4, 3},  {-2, 5, 5, 0},
                          {8, 10, 2, 8}, {0, -1, 0, 0}, {12, 3, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << "+" << c.height);
        const RgbPicture kept = KeepRows(p, c.top, c.height);
        EXPECT_EQ(kept.width, 4);
        EXPECT_EQ(kept.height, c.keptHeight);
        ASSERT_EQ(kept.pixels.size(), static_cast<size_t>(4 * c.keptHeight * 3));
        if (c.keptHeight > 0) {
            EXPECT_EQ(kept.pixels[0], c.firstRow * 20);
        }
    }
    const std::vector<uint8_t> png = EncodePng(p);
    ASSERT_FALSE(png.empty());
    SDL_Surface* decoded =
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(decoded, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_EQ(rgb->w, 4);
    ASSERT_EQ(rgb->h, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto* px = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
            EXPECT_EQ(px[0], y * 20);
            EXPECT_EQ(px[1], x);
            EXPECT_EQ(px[2], 7);
        }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(decoded);
    // Nothing to encode, or pixels that do not fill the picture: no bytes.
    EXPECT_TRUE(EncodePng(RgbPicture{}).empty());
    EXPECT_TRUE(EncodePng(RgbPicture{4, 10, std::vector<uint8_t>(5)}).empty());
}

}  // namespace
}  // namespace eng
