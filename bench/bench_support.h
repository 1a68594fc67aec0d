#pragma once
// What the benchmarks share: each benchmark's median kept for the ratio line printed at the
// end, and a frame's draw calls replayed on bare SDL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/headless_output.h"
#include "engine/render/quad.h"
#include "engine/render/scene_renderer.h"
#include "platform/log.h"

namespace bench {

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    explicit MedianReporter(OutputOptions options = OO_Defaults) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            // "BM_MatchSetup/0/repeats:15" is kept as "BM_MatchSetup/0".
            std::string name = run.run_name.str();
            medians[name.substr(0, name.find("/repeats"))] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of `name` in its time unit; 0 when it did not run.
    double Median(const std::string& name) const {
        const auto it = medians.find(name);
        return it == medians.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> medians;
};

// The SDL calls the engine's painter makes for a frame's quads (textures, parts, places, turns,
// flips, clips and solid quads), worked out once on an output the canvas' own size, so that
// `Draw` makes them again without the engine.
class BareFrame {
  public:
    BareFrame(SDL_Renderer* renderer, std::span<const eng::Quad> quads) : renderer_(renderer) {
        white_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const uint32_t px = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        for (const eng::Quad& q : quads) {
            if (q.tint.a == 0) continue;
            const eng::Affine& m = q.to_screen;
            const float sx = std::sqrt(m.a * m.a + m.b * m.b);
            const float sy = sx > 0.0f ? m.Determinant() / sx : 0.0f;
            if (sx == 0.0f || sy == 0.0f) continue;
            const eng::Vec2 c = m.Apply({q.width * 0.5f, q.height * 0.5f});
            const float w = sx * q.width, h = std::fabs(sy) * q.height;
            Blit b{q.texture ? q.texture : white_,
                   q.src,
                   {c.x - w * 0.5f, c.y - h * 0.5f, w, h},
                   q.tint,
                   std::atan2(m.b, m.a) * 57.29577951,
                   sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                   q.clipped,
                   {}};
            if (q.clipped) {
                const int x0 = static_cast<int>(std::floor(std::max(q.clip.x, -1e6f)));
                const int y0 = static_cast<int>(std::floor(std::max(q.clip.y, -1e6f)));
                const float x1 = std::ceil(std::min(q.clip.x + q.clip.w, 1e6f));
                const float y1 = std::ceil(std::min(q.clip.y + q.clip.h, 1e6f));
                b.clip = {x0, y0, static_cast<int>(x1) - x0, static_cast<int>(y1) - y0};
            }
            blits_.push_back(b);
        }
    }
    ~BareFrame() {
        if (white_) SDL_DestroyTexture(white_);
    }
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    void Draw() const {
        SDL_SetRenderDrawColor(renderer_, 20, 15, 25, 255);
        SDL_RenderClear(renderer_);
        for (const Blit& b : blits_) {
            SDL_SetTextureColorMod(b.texture, b.tint.r, b.tint.g, b.tint.b);
            SDL_SetTextureAlphaMod(b.texture, b.tint.a);
            if (b.clipped) SDL_RenderSetClipRect(renderer_, &b.clip);
            const SDL_Rect* src = b.src.w > 0 && b.src.h > 0 ? &b.src : nullptr;
            if (std::fabs(b.angle) < 0.01 && b.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer_, b.texture, src, &b.dst);
            else
                SDL_RenderCopyExF(renderer_, b.texture, src, &b.dst, b.angle, nullptr, b.flip);
            if (b.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_RenderPresent(renderer_);
    }

  private:
    struct Blit {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color tint;
        double angle;
        SDL_RendererFlip flip;
        bool clipped;
        SDL_Rect clip;
    };
    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;
    std::vector<Blit> blits_;
};

// A screen to draw: its engine, the output and renderer it is drawn with, and its roots.
struct FrameSubject {
    eng::Engine& engine;
    eng::HeadlessOutput& output;
    eng::SceneRenderer& renderer;
    std::vector<eng::Node*> roots;
};

// Registers `name`, the engine's whole frame of the subject (update and draw), and
// "BM_BareSdlFrame", the same draw calls replayed bare; seven repetitions each, aggregates only.
// `subject` is called when a benchmark runs, so a filtered-out one builds nothing.
inline void RegisterFramePair(const char* name, std::function<FrameSubject&()> subject) {
    benchmark::RegisterBenchmark(name,
                                 [subject](benchmark::State& state) {
                                     FrameSubject& s = subject();
                                     for (auto _ : state) {
                                         s.engine.Frame(1.0 / 60.0);
                                         s.renderer.Render(s.roots);
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(
        "BM_BareSdlFrame",
        [subject](benchmark::State& state) {
            FrameSubject& s = subject();
            s.renderer.Render(s.roots);  // textures made and masks composited once
            const BareFrame frame(s.output.Renderer(), s.renderer.Collect(s.roots));
            for (auto _ : state) frame.Draw();
        })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);
}

// main() of a bench with the console report: the game's log at errors only, for the one-line
// notes of the controllers a bench leaves out are not what it measures.
inline int RunQuietly(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    plat::Log().set_level(spdlog::level::err);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
