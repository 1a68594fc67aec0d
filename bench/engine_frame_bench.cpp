// Frame cost of a match-shaped screen through the engine's draw path, against a bare SDL loop
// making the same SDL calls. Prints both medians and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/sprite.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"

namespace {

// Backdrop, two stacks of 40 layered sprites (player and competitor) with three masks, and a
// canvas of 40 widgets (20 buttons' pictures with 20 labels).
std::unique_ptr<eng::Node> MatchShapedScene() {
    auto root = std::make_unique<eng::Node>("bench");
    auto backdrop = eng::Sprite::Solid(75, 134, {0.9f, 0.8f, 0.85f, 1});
    // The small sprite is enlarged ten times by its node, and the order of -100 lies below the
    // parts' orders of 0 to 39.
    eng::Node* bg = root->CreateChild("backdrop");
    bg->SetScale(10.0f);
    auto* bgr = bg->AddComponent<eng::SpriteRenderer>();
    bgr->sprite = backdrop;
    bgr->sortingOrder = -100;

    const char* layers[2] = {"DressUp", "Bot Competitor"};
    std::vector<eng::SpritePtr> pieces;
    // Eight sizes and colours, from 160 by 300 to 230 by 230. The alpha of 0.8 makes the
    // overlapping parts blend instead of simply covering each other.
    for (int i = 0; i < 8; ++i)
        pieces.push_back(eng::Sprite::Solid(160 + 10 * i, 300 - 10 * i,
                                            {0.2f + 0.1f * i, 0.5f, 0.9f - 0.1f * i, 0.8f}));
    auto mask_sprite = eng::Sprite::Solid(200, 200, {1, 1, 1, 1});
    for (int side = 0; side < 2; ++side) {
        eng::Node* model = root->CreateChild(side == 0 ? "player" : "competitor");
        model->SetPosition({side == 0 ? -1.8f : 1.8f, -0.5f});
        for (int i = 0; i < 40; ++i) {
            eng::Node* part = model->CreateChild("part" + std::to_string(i));
            part->SetPosition({0.0f, 2.0f - 0.1f * i});
            auto* sr = part->AddComponent<eng::SpriteRenderer>();
            // The 40 parts of a side share the eight sprites, five parts to each, so part 13 shows
            // piece 5.
            sr->sprite = pieces[i % pieces.size()];
            sr->SetSortingLayer(layers[side]);
            sr->sortingOrder = i;
            // Parts 5, 15, 25 and 35 of each side are the ones drawn only inside a mask.
            if (i % 10 == 5) sr->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
        }
        for (int m = 0; m < (side == 0 ? 2 : 1); ++m) {
            eng::Node* mask = model->CreateChild("mask" + std::to_string(m));
            mask->SetPosition({0.3f * m, 1.0f - 1.5f * m});
            auto* sm = mask->AddComponent<eng::SpriteMask>();
            sm->sprite = mask_sprite;
            sm->SetSortingLayer(layers[side]);
            // The range brackets the parts' orders 0 to 39 with one to spare at each end. Adding
            // parts beyond 40 means widening it too.
            sm->SetRange(-1, 40);
        }
    }

    eng::Node* canvas = root->CreateUIChild("Canvas");
    canvas->SetAnchors({0, 0}, {1, 1});
    canvas->SetSizeDelta({0, 0});
    canvas->AddComponent<eng::Canvas>();
    auto button = eng::Sprite::Solid(64, 64, {1, 1, 1, 1});
    for (int i = 0; i < 20; ++i) {
        eng::Node* w = canvas->CreateUIChild("btn" + std::to_string(i));
        // Five columns and four rows, with i / 5 as integer division: button 7 is in column 2, row
        // 1, at (0, -480). The steps of 150 and 120 exceed the size of 130 by 90, so neighbours do
        // not overlap.
        w->SetAnchoredPosition({-300.0f + 150.0f * (i % 5), -600.0f + 120.0f * (i / 5)});
        w->SetSizeDelta({130, 90});
        auto* img = w->AddComponent<eng::Image>();
        img->sprite = button;
        img->color = {0.4f, 0.2f, 0.5f, 0.9f};
        eng::Node* l = w->CreateUIChild("label");
        l->SetAnchors({0, 0}, {1, 1});
        l->SetSizeDelta({0, 0});
        auto* t = l->AddComponent<eng::Text>();
        t->SetText("Item " + std::to_string(i));
        t->SetFontSize(24);
    }
    return root;
}

struct Fixture {
    Fixture() {
        // The roots can be copied only once the scene is active. They are plain pointers taken a
        // single time, so the engine must keep this scene for as long as they are drawn.
        engine.scenes().Activate("Bench", 0, MatchShapedScene());
        const auto r = engine.Roots();
        roots.assign(r.begin(), r.end());
    }
    eng::Engine engine;
    eng::HeadlessOutput output;
    // Built from `output`, so it has to be declared after it; members are initialised in the order
    // of declaration.
    eng::SceneRenderer renderer{output};
    std::vector<eng::Node*> roots;
};

// Both benchmarks of the pair draw this one scene. It is built on the first call, which comes when
// a benchmark runs, and `subject` must follow `f` because it refers to its members.
bench::FrameSubject& Shared() {
    static Fixture f;
    static bench::FrameSubject subject{f.engine, f.output, f.renderer, f.roots};
    return subject;
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument of 0 keeps a driver already chosen in the environment. This comes before
    // anything calls Shared(), which creates the output.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    bench::RegisterFramePair("BM_EngineFrame", Shared);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter cuts the "/repeats" suffix from its keys, so the registered names find the
    // medians.
    const double engine = reporter.Median("BM_EngineFrame");
    const double bare = reporter.Median("BM_BareSdlFrame");
    // A benchmark left out by a filter has a median of 0; the line is then dropped, which also
    // avoids dividing by zero. Medians of 520 and 400 us give a ratio of 1.30.
    if (engine > 0 && bare > 0)
        std::printf("median frame: engine %.1f us, bare SDL %.1f us, ratio %.2f (target <= 1.30)\n",
                    engine, bare, engine / bare);
    benchmark::Shutdown();
    return 0;
}
