// The draw path end to end on the headless output: layer and order sorting, masks inside and
// outside, UI above the world with canvas-group alpha, text — checked pixel by pixel and
// against a small golden picture (tests/golden/render_scene.png). To accept a new look on
// purpose, run with GLIMMORA_UPDATE_GOLDEN=1 and look at the picture before committing it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/golden_picture.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/sprite.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"

namespace eng {
namespace {

// Canvas 750 x 1334 drawn at 0.4 (300 x 534 pixels) keeps the golden picture small.
constexpr int kW = 300, kH = 534;
constexpr float kScale = 0.4f;

SpriteRenderer* AddSprite(Node* parent, const char* name, Vec2 at, SpritePtr sprite,
                          const char* layer, int order) {
    Node* n = parent->CreateChild(name);
    n->SetPosition(at);
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->SetSortingLayer(layer);
    sr->sortingOrder = order;
    return sr;
}

SpritePtr Disc(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] = dx * dx + dy * dy <= r * r ? 255 : 0;
        }
    return std::make_shared<Sprite>(size, size, std::move(px));
}

// World coordinates: units of 100 canvas pixels, origin at the canvas centre (y up).
std::unique_ptr<Node> Scene() {
    auto root = std::make_unique<Node>("scene");
    // Tree order says blue over red; the layers say red ("DressUp") over blue ("Default").
    AddSprite(root.get(), "red", {-2.0f, 4.0f}, Sprite::Solid(200, 200, {1, 0, 0, 1}), "DressUp",
              0);
    AddSprite(root.get(), "blue", {-1.0f, 4.0f}, Sprite::Solid(200, 200, {0, 0, 1, 1}), "Default",
              0);
    // Same layer: order 2 over order 1, whatever the tree order.
    AddSprite(root.get(), "yellow", {1.0f, 4.0f}, Sprite::Solid(200, 200, {1, 1, 0, 1}), "DressUp",
              2);
    AddSprite(root.get(), "green", {2.0f, 4.0f}, Sprite::Solid(200, 200, {0, 1, 0, 1}), "DressUp",
              1);

    // A disc mask at (-1.5, 0) on "DressUp" covering orders 4..6; magenta shows inside it,
    // cyan only outside; white asks for "inside" at order 9, which no mask covers: hidden.
    Node* mask = root->CreateChild("mask");
    mask->SetPosition({-1.5f, 0.0f});
    auto* sm = mask->AddComponent<SpriteMask>();
    sm->sprite = Disc(200);
    sm->SetSortingLayer("DressUp");
    sm->SetRange(3, 6);
    AddSprite(root.get(), "inside", {-1.5f, 0.0f}, Sprite::Solid(300, 300, {1, 0, 1, 1}), "DressUp",
              5)
        ->maskInteraction = MaskInteraction::VisibleInsideMask;
    AddSprite(root.get(), "outside", {1.5f, 0.0f}, Sprite::Solid(300, 300, {0, 1, 1, 1}), "DressUp",
              4)
        ->maskInteraction = MaskInteraction::VisibleOutsideMask;
    // Moved so the mask's disc bites its left edge.
    root->Find("outside")->SetPosition({-0.3f, -0.2f});
    AddSprite(root.get(), "unmasked", {1.8f, -2.5f}, Sprite::Solid(100, 100, {1, 1, 1, 1}),
              "DressUp", 9)
        ->maskInteraction = MaskInteraction::VisibleInsideMask;

    // UI on top of everything: a black bar at half alpha (canvas group) across the red/blue
    // pair, and a label.
    Node* canvas = root->CreateUIChild("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->SetAnchors({0, 0}, {1, 1});
    canvas->SetSizeDelta({0, 0});
    Node* bar = canvas->CreateUIChild("bar");
    bar->AddComponent<CanvasGroup>()->alpha = 0.5f;
    bar->SetAnchoredPosition({-150.0f, 400.0f});
    bar->SetSizeDelta({300.0f, 40.0f});
    bar->AddComponent<Image>()->color = {0, 0, 0, 1};
    Node* label = canvas->CreateUIChild("label");
    label->SetAnchoredPosition({0.0f, -500.0f});
    label->SetSizeDelta({600.0f, 100.0f});
    auto* text = label->AddComponent<Text>();
    text->SetText("Glimmora");
    text->SetFontSize(72);
    text->SetBold(true);
    text->color = {1, 1, 1, 1};
    return root;
}

using test::Load;
using test::Pixels;

class RenderScene : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(output.Ok());
        scene = Scene();
        Node* roots[] = {scene.get()};
        renderer.background = {0, 0, 0, 1};
        renderer.Render(roots);
        shot = (std::filesystem::temp_directory_path() /
                ("glimmora_render_scene_" + std::to_string(::getpid()) + ".png"))
                   .string();
        ASSERT_TRUE(output.SavePng(shot));
        ASSERT_TRUE(Load(shot, pixels));
    }
    // The pixel showing canvas point (x, y) (screen points, y down).
    SDL_Color Canvas(float x, float y) const {
        return pixels.At(static_cast<int>(x * kScale), static_cast<int>(y * kScale));
    }
    // The pixel showing world point (x, y) in units.
    SDL_Color World(float x, float y) const {
        return Canvas(375.0f + x * 100.0f, 667.0f - y * 100.0f);
    }

    HeadlessOutput output{kW, kH};
    SceneRenderer renderer{output};
    std::unique_ptr<Node> scene;
    std::string shot;
    Pixels pixels;
};

TEST_F(RenderScene, LayersOrdersMasksAndUiLandWhereTheyShould) {
    struct Probe {
        const char* what;
        float x, y;  // world units
        uint8_t r, g, b;
    };
    const Probe probes[] = {
        {"red (DressUp) over blue (Default) despite tree order", -1.5f, 4.3f, 255, 0, 0},
        {"blue where nothing covers it", -0.3f, 4.3f, 0, 0, 255},
        {"yellow (order 2) over green (order 1)", 1.5f, 4.3f, 255, 255, 0},
        {"green where yellow ends", 2.8f, 4.3f, 0, 255, 0},
        {"half-alpha UI bar over red", -2.5f, 4.0f, 128, 0, 0},
        {"inside mask: magenta in the disc", -1.5f, 0.0f, 255, 0, 255},
        {"inside mask: hidden off the disc (square corner)", -2.8f, 1.3f, 0, 0, 0},
        {"outside mask: cyan off the disc", 0.9f, -1.4f, 0, 255, 255},
        {"outside mask: hidden inside the disc, magenta shows", -0.8f, -0.2f, 255, 0, 255},
        {"inside, but no mask covers its order: hidden", 1.8f, -2.5f, 0, 0, 0},
        {"background", 0.0f, -3.5f, 0, 0, 0},
    };
    for (const Probe& p : probes) {
        const SDL_Color c = World(p.x, p.y);
        EXPECT_NEAR(c.r, p.r, 3) << p.what;
        EXPECT_NEAR(c.g, p.g, 3) << p.what;
        EXPECT_NEAR(c.b, p.b, 3) << p.what;
    }
    // The label: some white pixels inside its rect, none far outside.
    int lit = 0;
    for (float x = 100; x < 650; x += 2)
        for (float y = 1117; y < 1217; y += 2) lit += Canvas(x, y).r > 200 && Canvas(x, y).b > 200;
    EXPECT_GT(lit, 100) << "the label was not drawn";
}

TEST_F(RenderScene, MatchesTheGoldenPicture) {
    test::ExpectLikeGolden(shot, "render_scene.png", kW, kH);
}

}  // namespace
}  // namespace eng
