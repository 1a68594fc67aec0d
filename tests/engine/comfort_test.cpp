// Larger text and reduced motion: what the renderer, tweens, popups and particles make of them.
#include "engine/comfort.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/particle_effect.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/text.h"
#include "engine/tween.h"

namespace eng {
namespace {

// Each test leaves the switches as it found them (off).
struct ComfortSwitches {
    ComfortSwitches(bool larger, bool still) {
        Comfort::SetLargerText(larger);
        Comfort::SetReducedMotion(still);
    }
    ~ComfortSwitches() {
        Comfort::SetLargerText(false);
        Comfort::SetReducedMotion(false);
    }
};

class LargerText : public ::testing::Test {
  protected:
    // One label of `size` in a box of w x h; returns the drawn text's height in canvas points.
    float DrawnHeight(bool larger, Vec2 box, int size, bool bestFit = false) {
        ComfortSwitches on(larger, false);
        auto root = std::make_unique<Node>("root");
        Node* label = root->CreateUIChild("label");
        label->SetSizeDelta(box);
        auto* text = label->AddComponent<Text>();
        text->SetText("Glimmora");
        text->SetFontSize(size);
        text->SetWrap(false);
        if (bestFit) text->SetBestFit(true, 8);
        text->color = {1, 1, 1, 1};
        Node* roots[] = {root.get()};
        const auto& quads = renderer.Collect(roots);
        overflows = renderer.textOverflows().size();
        return quads.empty() ? 0.0f : static_cast<float>(quads.back().height);
    }

    HeadlessOutput output{750, 1334};  // one output pixel per canvas point
    SceneRenderer renderer{output};
    size_t overflows = 0;
};

TEST_F(LargerText, GrowsEveryLabelAQuarterWhereItsBoxHasRoom) {
    ASSERT_TRUE(output.Ok());
    const float normal = DrawnHeight(false, {600, 200}, 40);
    const float larger = DrawnHeight(true, {600, 200}, 40);
    ASSERT_GT(normal, 0.0f);
    EXPECT_NEAR(larger / normal, Comfort::kLargerTextScale, 0.06f);
    EXPECT_EQ(overflows, 0u);
}

TEST_F(LargerText, BestFitKeepsTheLargerLabelInsideItsBox) {
    ASSERT_TRUE(output.Ok());
    // A box the asked size just fills: the larger label shrinks back into it.
    const float asked = DrawnHeight(false, {600, 200}, 40);
    struct Case {
        const char* what;
        bool bestFit;
    };
    for (const Case c : {Case{"plain label", false}, Case{"best-fit label", true}}) {
        const float h = DrawnHeight(true, {600, asked + 1.0f}, 40, c.bestFit);
        EXPECT_LE(h, asked + 1.0f) << c.what;
        EXPECT_GE(h, asked * 0.9f) << c.what << ": shrunk no further than needed";
        EXPECT_EQ(overflows, 0u) << c.what;
    }
}

TEST_F(LargerText, ALabelTooBigForItsBoxAtItsOwnSizeIsReportedAtBothSizes) {
    ASSERT_TRUE(output.Ok());
    // A plain label never shrinks below the size its layout asked for.
    for (bool larger : {false, true}) {
        DrawnHeight(larger, {600, 12}, 40);
        EXPECT_EQ(overflows, 1u) << (larger ? "larger" : "normal");
    }
    // Best fit down to its own smallest size makes it fit.
    DrawnHeight(true, {600, 12}, 40, true);
    EXPECT_EQ(overflows, 0u);
}

TEST(ReducedMotion, OvershootingGrowsLandAtOnceButLastTheirTime) {
    ComfortSwitches still(false, true);
    Engine engine;
    Node* n = engine.sceneRoot()->CreateChild("pop");
    n->SetScale(0.0f);
    bool done = false;
    n->RunTween(tween::ScaleTo(1.0f, 0.4f).WithEase(Ease::OutBack).OnDone([&] { done = true; }));
    engine.RunFor(0.05);
    EXPECT_FLOAT_EQ(n->scale().x, 1.0f) << "no grow, no overshoot";
    EXPECT_FALSE(done) << "whatever waits on it waits as long as before";
    engine.RunFor(0.4);
    EXPECT_TRUE(done);
    // Other easings still move: a slide is not a grow.
    n->RunTween(tween::MoveTo({4, 0}, 0.4f));
    engine.RunFor(0.2);
    EXPECT_GT(n->position().x, 0.5f);
    EXPECT_LT(n->position().x, 3.5f);
}

TEST(ReducedMotion, PopupsAppearAndGoAtTheirSizeOnTheUsualTimes) {
    ComfortSwitches still(false, true);
    Engine engine;
    Node* panel = engine.sceneRoot()->CreateUIChild("popup");
    panel->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    Node* content = panel->CreateUIChild("content");
    panel->SetActive(false);
    bool shown = false, closed = false;
    ShowPanel(panel, nullptr, [&] { shown = true; });
    EXPECT_FLOAT_EQ(content->scale().x, 1.0f);
    engine.RunFor(kPanelOpenSeconds / 2);
    EXPECT_FLOAT_EQ(content->scale().x, 1.0f);
    EXPECT_FALSE(shown);
    engine.RunFor(kPanelOpenSeconds / 2 + 1.0 / 60.0);
    EXPECT_TRUE(shown);
    ClosePanel(panel, [&] { closed = true; });
    engine.RunFor(kPanelCloseSeconds / 2);
    EXPECT_FLOAT_EQ(content->scale().x, 1.0f) << "no shrink";
    EXPECT_TRUE(panel->activeSelf());
    engine.RunFor(kPanelCloseSeconds / 2 + 1.0 / 60.0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(panel->activeSelf());
}

TEST(ReducedMotion, ParticlesStayOffAndALoopComesBackWhenMotionDoes) {
    Engine engine;
    Node* n = engine.sceneRoot()->CreateChild("sparkle");
    auto* fx = n->AddComponent<ParticleEffect>();
    fx->loop = true;
    fx->burst = 5;
    fx->emissionRate = 30.0f;
    {
        ComfortSwitches still(false, true);
        fx->Play();
        EXPECT_TRUE(fx->particles().empty()) << "no burst";
        engine.RunFor(0.5);
        EXPECT_TRUE(fx->particles().empty()) << "no stream";
    }
    engine.RunFor(0.5);
    EXPECT_FALSE(fx->particles().empty());
    {
        // Switched on mid-effect: what was flying goes at once.
        ComfortSwitches still(false, true);
        engine.RunFor(1.0 / 60.0);
        EXPECT_TRUE(fx->particles().empty());
    }
}

}  // namespace
}  // namespace eng
