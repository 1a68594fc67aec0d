// The canvas fitted into outputs of any shape: bars on the long side, pointer mapping back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/render/headless_output.h"
#include "engine/render/letterbox.h"
#include "engine/render/scene_renderer.h"

namespace eng {
namespace {

TEST(Letterbox, FitsTheCanvasAndMapsPointsBack) {
    struct Case {
        int w, h;
        SDL_Rect viewport;
    };
    const Case cases[] = {
        {750, 1334, {0, 0, 750, 1334}},     // the reference size
        {375, 667, {0, 0, 375, 667}},       // half, same aspect
        {1334, 1334, {292, 0, 750, 1334}},  // square: bars left and right
        {750, 2000, {0, 333, 750, 1334}},   // tall phone: bars top and bottom
        {1920, 1080, {656, 0, 607, 1080}},  // landscape desktop
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.w, c.h);
        const SDL_Rect v = box.Viewport();
        EXPECT_NEAR(v.x, c.viewport.x, 1) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.viewport.y, 1) << c.w << "x" << c.h;
        EXPECT_NEAR(v.w, c.viewport.w, 1) << c.w << "x" << c.h;
        EXPECT_NEAR(v.h, c.viewport.h, 1) << c.w << "x" << c.h;
        // A point on the output maps to the canvas point drawn there.
        const SDL_FPoint out = box.ToOutput(600.0f, 100.0f);
        const SDL_FPoint back = box.ToCanvas(out.x, out.y);
        EXPECT_NEAR(back.x, 600.0f, 0.01f);
        EXPECT_NEAR(back.y, 100.0f, 0.01f);
    }
    // A collapsed output must not divide by zero.
    const Letterbox none = Letterbox::Fit(0, 0);
    EXPECT_GT(none.scale, 0.0f);
}

TEST(Letterbox, BarsStayBlackAndNothingSpillsIntoThem) {
    // A wide output: a UI image much wider than the canvas must stop at the canvas edge.
    HeadlessOutput output(400, 200);
    ASSERT_TRUE(output.Ok());
    SceneRenderer renderer(output);
    renderer.background = {0, 0, 1, 1};
    auto root = std::make_unique<Node>("scene");
    Node* wide = root->CreateUIChild("wide");
    wide->SetSizeDelta({3000, 100});
    wide->AddComponent<Image>()->color = {1, 0, 0, 1};
    Node* roots[] = {root.get()};
    renderer.Render(roots);
    SDL_Renderer* r = output.Renderer();
    auto pixel = [r](int x, int y) {
        uint8_t px[4];
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        return SDL_Color{px[0], px[1], px[2], px[3]};
    };
    const Letterbox box = output.Box();
    const SDL_Rect v = box.Viewport();
    struct Probe {
        const char* what;
        int x, y;
        uint8_t r, g, b;
    };
    const Probe probes[] = {
        {"left bar", v.x / 2, 100, 0, 0, 0},
        {"right bar beside the red stripe", v.x + v.w + 5, 100, 0, 0, 0},
        {"canvas background", 200, 20, 0, 0, 255},
        {"red stripe inside the canvas", v.x + 2, 100, 255, 0, 0},
    };
    for (const Probe& p : probes) {
        const SDL_Color c = pixel(p.x, p.y);
        EXPECT_EQ(c.r, p.r) << p.what;
        EXPECT_EQ(c.g, p.g) << p.what;
        EXPECT_EQ(c.b, p.b) << p.what;
    }
}

}  // namespace
}  // namespace eng
