/*
 * Runs tweens on nodes of a hand-stepped Engine and checks where they end, when they call back and
 * how they can be stopped. A tween is built by a factory in the tween namespace, given an ease,
 * delay or OnDone callback, and handed to a node with RunTween; it then moves forward as the
 * engine's frames pass. The popup test goes one level up and checks ShowPanel and ClosePanel,
 * which animate a panel and its content.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/time.h"

namespace eng {
namespace {

TEST(Tweens, EachKindEndsExactlyOnItsTarget) {
    struct Case {
        const char* what;
        // A factory rather than a ready tween, so the tween is built inside the loop, right when
        // its node takes it.
        std::function<TweenPtr()> make;
        std::function<void(Node*)> check;
    };
    const Case cases[] = {
        {"move",
         [] {
             return tween::MoveTo({3, -2}, 0.5f);
         },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(3, -2)); }},
        {"move by",
         [] {
             return tween::MoveBy({1, 1}, 0.5f);
         },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(2, 2)); }},
        {"scale out-back", [] { return tween::ScaleTo(2.0f, 0.4f).WithEase(Ease::OutBack); },
         [](Node* n) { EXPECT_EQ(n->scale(), Vec2(2, 2)); }},
        {"fade node", [] { return tween::FadeTo(0.25f, 0.3f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->alpha(), 0.25f); }},
        {"colour of the image",
         [] {
             return tween::ColorTo({1, 0, 0, 0.5f}, 0.2f).WithEase(Ease::SmoothStep);
         },
         [](Node* n) { EXPECT_EQ(n->GetComponent<Image>()->color, Color(1, 0, 0, 0.5f)); }},
        {"anchored move",
         [] {
             return tween::AnchorMoveTo({10, 20}, 0.25f);
         },
         [](Node* n) { EXPECT_EQ(n->anchoredPosition(), Vec2(10, 20)); }},
        {"rotate after delay", [] { return tween::RotateTo(90.0f, 0.2f).WithDelay(0.3f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 90.0f); }},
    };
    for (const Case& c : cases) {
        Engine engine;
        Node* n = engine.sceneRoot()->CreateChild(c.what);
        // Starting away from the origin tells a relative move from an absolute one: MoveBy {1, 1}
        // must end at (2, 2), not at (1, 1).
        n->SetPosition({1, 1});
        n->AddComponent<Image>();
        n->RunTween(c.make());
        // The longest rows need 0.5 s, counting the 0.3 s delay before the 0.2 s rotation, so one
        // second finishes them all.
        engine.RunFor(1.0);
        SCOPED_TRACE(c.what);
        c.check(n);
        EXPECT_EQ(n->RunningTweenCount(), 0u);
    }
}

TEST(Tweens, FadeDrivesTheCanvasGroupWhenThereIsOne) {
    Engine engine;
    Node* n = engine.sceneRoot()->CreateUIChild("panel");
    auto* group = n->AddComponent<CanvasGroup>();
    n->RunTween(tween::FadeTo(0.0f, 0.2f));
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // The node's own alpha stays at 1; if the fade drove both values, the panel would be dimmed
    // twice.
    EXPECT_FLOAT_EQ(n->alpha(), 1.0f);
}

TEST(Tweens, OutBackOvershootsOnTheWay) {
    Engine engine;
    Node* n = engine.sceneRoot()->CreateChild("n");
    n->SetScale(0.0f);
    n->RunTween(tween::ScaleTo(1.0f, 0.4f).WithEase(Ease::OutBack));
    float peak = 0.0f;
    // Thirty frames are 0.5 s, longer than the 0.4 s tween, so the last scale read is the resting
    // one while peak keeps the overshoot.
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1.0 / 60.0);
        peak = std::max(peak, n->scale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(n->scale().x, 1.0f);
}

TEST(Tweens, ChainAndParallelCallBackInOrderAtTheRightFrames) {
    Engine engine;
    Node* n = engine.sceneRoot()->CreateChild("n");
    std::vector<std::pair<std::string, int64_t>> calls;
    // Builds a callback that records its label with the frame it ran on. The list is held by
    // reference, so it must outlive the run.
    auto note = [&](const char* s) {
        return [&calls, s] { calls.push_back({s, Time::frameCount()}); };
    };
    n->RunTween(tween::Chain(tween::MoveTo({1, 0}, 0.5f).OnDone(note("move")),
                             tween::Parallel(tween::ScaleTo(2.0f, 0.25f).OnDone(note("scale")),
                                             tween::FadeTo(0.0f, 0.5f).OnDone(note("fade")))
                                 .OnDone(note("parallel")),
                             tween::Call(note("call")))
                    .OnDone(note("chain")));
    engine.RunFor(2.0);
    // Added during frame 0, first stepped on frame 1: 30 frames of move, 30 of the parallel part.
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"move", 30}, {"scale", 45}, {"fade", 60}, {"parallel", 60}, {"call", 60}, {"chain", 60}};
    // The parallel part starts after frame 30. Its scale takes 15 frames and ends at 45, its fade
    // takes 30 and ends at 60. The group waits for its longest member, and Call uses up no frame,
    // so the last four share frame 60 and only their order tells them apart.
    EXPECT_EQ(calls, expected);
}

TEST(Tweens, KillingTheNodeDropsItsTweensWithoutCallbacks) {
    Engine engine;
    Node* parent = engine.sceneRoot()->CreateChild("parent");
    Node* n = parent->CreateChild("n");
    int done = 0;
    n->RunTween(tween::MoveTo({5, 5}, 1.0f).OnDone([&] { ++done; }));
    Node* other = engine.sceneRoot()->CreateChild("other");
    other->RunTween(tween::MoveTo({5, 5}, 1.0f).OnDone([&] { ++done; }));
    engine.RunFor(0.5);
    // Destroying the parent must also drop the tween of its child n, which was never destroyed
    // directly.
    parent->Destroy();
    // Completing moves the node to the end value, (5, 5), but does not run OnDone, so done stays
    // 0.
    other->KillTweens(/*complete=*/true);
    engine.RunFor(1.0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(other->position(), Vec2(5, 5));
}

TEST(Tweens, StoppingOneTweenByIdLeavesTheNodesOthersRunning) {
    Engine engine;
    Node* n = engine.sceneRoot()->CreateChild("n");
    int done = 0;
    TweenId move = n->RunTween(tween::MoveTo({5, 5}, 1.0f).OnDone([&] { ++done; }));
    TweenId scale = n->RunTween(tween::ScaleTo(2.0f, 1.0f).OnDone([&] { ++done; }));
    TweenId spin = n->RunTween(tween::RotateTo(90.0f, 1.0f).OnDone([&] { ++done; }));
    EXPECT_NE(move, scale);
    engine.RunFor(0.5);
    n->StopTween(move);                       // stays where it got to
    n->StopTween(spin, /*complete=*/true);    // jumps to its end
    n->StopTween(move + scale + spin + 100);  // unknown: nothing happens
    EXPECT_FALSE(n->IsTweenRunning(move));
    EXPECT_TRUE(n->IsTweenRunning(scale));
    EXPECT_EQ(n->rotation(), 90.0f);
    // Kept to prove that the stopped move stays put during the further second below.
    const Vec2 halfway = n->position();
    EXPECT_GT(halfway.x, 0.0f);
    EXPECT_LT(halfway.x, 5.0f);
    engine.RunFor(1.0);
    // All three callbacks share one counter. The move was stopped, and the spin was completed
    // without its callback, which leaves one call.
    EXPECT_EQ(done, 1) << "only the scale tween ran to its callback";
    EXPECT_EQ(n->position(), halfway);
    EXPECT_EQ(n->scale(), Vec2(2, 2));
    EXPECT_FALSE(n->IsTweenRunning(scale)) << "a finished tween is no longer running";
    EXPECT_EQ(n->RunningTweenCount(), 0u);
}

TEST(Tweens, PopupOpensWithOvershootAndClosesIntoInactive) {
    Engine engine;
    Node* panel = engine.sceneRoot()->CreateUIChild("popup");
    auto* backdrop = panel->AddComponent<Image>();
    // The resting alpha is 0.6 rather than 1, so opening has to fade to the backdrop's own value
    // and closing has to put that value back.
    backdrop->color = {0, 0, 0, 0.6f};
    Node* content = panel->CreateUIChild("content");
    panel->SetActive(false);
    bool shown = false, closed = false;
    ShowPanel(panel, nullptr, [&] { shown = true; });
    EXPECT_TRUE(panel->activeSelf());
    // Read before a frame has run: ShowPanel sets the starting look itself, so the panel cannot
    // flash at full size first.
    EXPECT_FLOAT_EQ(content->scale().x, 0.0f);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.0f);
    engine.RunFor(kPanelOpenSeconds);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(content->scale().x, 1.0f);
    EXPECT_NEAR(backdrop->color.a, 0.6f, 1e-6);
    ClosePanel(panel, [&] { closed = true; });
    engine.RunFor(kPanelCloseSeconds / 2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_LT(content->scale().x, 1.0f);
    // One frame beyond the closing time leaves room for a last step that does not fall exactly on
    // the end.
    engine.RunFor(kPanelCloseSeconds / 2 + 1.0 / 60.0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(panel->activeSelf());
    // Ready to open again at its resting look.
    EXPECT_FLOAT_EQ(content->scale().x, 1.0f);
    EXPECT_NEAR(backdrop->color.a, 0.6f, 1e-6);
}

}  // namespace
}  // namespace eng
