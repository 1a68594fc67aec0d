/*
 * Builds small scenes, flattens them with DrawList::Build and checks the resulting items: their
 * order, the masks that apply to them, and their position, size and colour in screen points. Build
 * takes the scene root and the persistent root together and can be called again on the same list
 * after the scene changes. Items point back to their nodes, which is how the tests recognise them
 * by name.
 */
#include "engine/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"

namespace eng {
namespace {

SpritePtr Square() {
    return Sprite::Solid(100, 100, Color::White());
}

// Hangs a new child with a 100 x 100 sprite under the parent. Sprites added earlier come earlier
// in tree order, which decides ties, so the order of calls matters to the tests.
SpriteRenderer* AddSprite(Node* parent, const char* name, const char* layer, int order,
                          MaskInteraction mi = MaskInteraction::None) {
    auto* sr = parent->CreateChild(name)->AddComponent<SpriteRenderer>();
    sr->sprite = Square();
    sr->SetSortingLayer(layer);
    sr->sortingOrder = order;
    sr->maskInteraction = mi;
    return sr;
}

std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> v;
    for (auto& it : list.items()) v.push_back(it.node->name());
    return v;
}

TEST(DrawOrder, LayerThenOrderThenTreeOrderWithUiOnTop) {
    Engine engine;
    Node* root = engine.sceneRoot();
    // Added first with a low order, yet drawn near the end: the layer is compared before the
    // order. In the same way "bot" at -100 still comes after every DressUp sprite.
    AddSprite(root, "ui-sprite", "UI", -5);
    AddSprite(root, "dress-2", "DressUp", 2);
    AddSprite(root, "default-9", "Default", 9);
    AddSprite(root, "dress-1a", "DressUp", 1);
    AddSprite(root, "bot", "Bot Competitor", -100);
    AddSprite(root, "dress-1b", "DressUp", 1);
    Node* canvas = root->CreateUIChild("canvas");
    canvas->CreateUIChild("button")->AddComponent<Image>();
    Node* low = root->CreateUIChild("low canvas");
    // A Canvas with its own sorting layer takes the images below it along, so "lose image" lands
    // between "bot" and "ui-sprite" instead of on top with "button".
    auto* lowCanvas = low->AddComponent<Canvas>();
    lowCanvas->SetSortingLayer("PlayerLose");
    low->CreateUIChild("lose image")->AddComponent<Image>();
    AddSprite(root, "hidden", "Default", 0)->node()->SetActive(false);
    AddSprite(root, "disabled", "Default", 0)->SetEnabled(false);

    DrawList list;
    Node* roots[] = {engine.sceneRoot(), engine.persistentRoot()};
    list.Build(roots);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"default-9", "dress-1a", "dress-1b", "dress-2",
                                                     "bot", "lose image", "ui-sprite", "button"}));
    // Rebuilding reuses the same storage and gives the same answer.
    list.Build(roots);
    EXPECT_EQ(list.items().size(), 8u);
}

TEST(DrawOrder, MasksClipRenderersInTheirLayerAndRangeThatAskForIt) {
    Engine engine;
    Node* root = engine.sceneRoot();
    auto* mask = root->CreateChild("shoe mask")->AddComponent<SpriteMask>();
    mask->sprite = Square();
    mask->SetSortingLayer("DressUp");
    mask->SetRange(4, 6);  // orders 5 and 6
    auto* other = root->CreateChild("hat mask")->AddComponent<SpriteMask>();
    other->sprite = Square();
    other->SetSortingLayer("DressUp");
    // The back bound is excluded and the front bound included, so this covers orders 6 to 10 and
    // overlaps the shoe mask at 6 only.
    other->SetRange(5, 10);

    struct Case {
        const char* name;
        const char* layer;
        int order;
        MaskInteraction mi;
        std::vector<std::string> masks;
    };
    // The edges of both ranges are tried from each side. "inside both" asks for VisibleOutsideMask
    // to show that the masks are listed for either kind of interaction; only None leaves the list
    // empty.
    const std::vector<Case> cases = {
        {"at back edge", "DressUp", 4, MaskInteraction::VisibleInsideMask, {}},
        {"inside one", "DressUp", 5, MaskInteraction::VisibleInsideMask, {"shoe mask"}},
        {"inside both",
         "DressUp",
         6,
         MaskInteraction::VisibleOutsideMask,
         {"shoe mask", "hat mask"}},
        {"front only", "DressUp", 10, MaskInteraction::VisibleInsideMask, {"hat mask"}},
        {"past front", "DressUp", 11, MaskInteraction::VisibleInsideMask, {}},
        {"not asking", "DressUp", 5, MaskInteraction::None, {}},
        {"other layer", "Bot Competitor", 5, MaskInteraction::VisibleInsideMask, {}},
    };
    for (auto& c : cases) AddSprite(root, c.name, c.layer, c.order, c.mi);

    DrawList list;
    Node* roots[] = {engine.sceneRoot(), engine.persistentRoot()};
    list.Build(roots);
    ASSERT_EQ(list.masks().size(), 2u);
    for (auto& c : cases) {
        auto it = std::find_if(list.items().begin(), list.items().end(),
                               [&](const DrawItem& d) { return d.node->name() == c.name; });
        ASSERT_NE(it, list.items().end());
        std::vector<std::string> got;
        // MasksOf yields indices into masks() of the same list, so they must be read before the
        // next Build.
        for (uint32_t m : list.MasksOf(*it)) got.push_back(list.masks()[m].node->name());
        EXPECT_EQ(got, c.masks) << c.name;
    }
    // Switching a mask off takes it out of the frame.
    mask->node()->SetActive(false);
    list.Build(roots);
    EXPECT_EQ(list.masks().size(), 1u);
}

TEST(DrawOrder, QuadsColoursAndClipsComeOutInScreenPoints) {
    Engine engine;
    Node* root = engine.sceneRoot();
    // A world sprite one unit right of the centre, scaled 2x: 200 px wide at x = 475.
    Node* world = root->CreateChild("world");
    // One world unit is 100 points here: the centre of the 750 x 1334 canvas is (375, 667), so the
    // sprite lands at x = 475.
    world->SetPosition({1, 0});
    world->SetScale(2.0f);
    world->SetAlpha(0.5f);
    auto* sr = world->AddComponent<SpriteRenderer>();
    sr->sprite = Square();
    sr->color = {1, 0, 0, 0.5f};
    // A UI bar stretched along the top of the safe area, under a half-transparent group.
    Screen::SetSafeInsets(100, 50);
    Node* canvas = root->CreateUIChild("canvas");
    // Anchors at opposite corners with a zero size delta make the node fill its parent.
    canvas->SetAnchors({0, 0}, {1, 1});
    canvas->SetSizeDelta({0, 0});
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Node* safe = canvas->CreateUIChild("safe");
    safe->SetAnchors({0, 0}, {1, 1});
    safe->SetSizeDelta({0, 0});
    safe->rect()->safeArea = true;
    Node* bar = safe->CreateUIChild("bar");
    // Stretched along the parent's top edge, so the width is 750 - 50 = 700 and the height is the
    // plain 80.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-50, 80});
    bar->AddComponent<Image>();

    DrawList list;
    Node* roots[] = {engine.sceneRoot(), engine.persistentRoot()};
    list.Build(roots);
    // The insets are static and would carry over into other tests. They are reset before the first
    // ASSERT, which returns from the test when it fails; the built items keep their positions.
    Screen::SetSafeInsets(0, 0);
    ASSERT_EQ(list.items().size(), 2u);
    const DrawItem& s = list.items()[0];
    EXPECT_NEAR(s.centre.x, 475, 1e-3);
    EXPECT_NEAR(s.centre.y, 667, 1e-3);
    EXPECT_NEAR(s.size.x, 200, 1e-3);
    // The node's alpha and the sprite's colour alpha multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(s.color.a, 0.25f);
    const DrawItem& b = list.items()[1];
    EXPECT_NEAR(b.centre.x, 375, 1e-3);
    // Screen y grows downwards: the 100-point top inset plus half of the bar's 80.
    EXPECT_NEAR(b.centre.y, 100 + 40, 1e-3);  // below the notch
    EXPECT_NEAR(b.size.x, 700, 1e-3);
    EXPECT_NEAR(b.size.y, 80, 1e-3);
    EXPECT_FLOAT_EQ(b.color.a, 0.5f);
}

}  // namespace
}  // namespace eng
