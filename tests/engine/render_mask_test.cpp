// CPU mask compositing: coverage per pixel and when the cached result is recomputed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/headless_output.h"
#include "engine/render/mask_compositor.h"

namespace eng {
namespace {

// A w x h picture of one colour; `alpha(x, y)` gives each pixel's alpha.
template <typename F>
std::vector<uint8_t> Picture(int w, int h, F alpha) {
    // The cast comes first so that the whole product is computed in size_t rather than int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The colour is the same for all pixels; the result of `alpha` is narrowed to a byte,
            // so it must stay within 0..255.
            p[0] = 200, p[1] = 100, p[2] = 50, p[3] = alpha(x, y);
        }
    return px;
}

// Reads byte 3 of an RGBA pixel in a tightly packed picture. `w` must be the picture's own width,
// or the row offset lands on another pixel.
uint8_t AlphaAt(const std::vector<uint8_t>& px, int w, int x, int y) {
    return px[(static_cast<size_t>(y) * w + x) * 4 + 3];
}

// The result has the sprite's size, so the probes (x, y) are sprite pixels and the output is read
// with a width of 4.
TEST(MaskCompositor, KeepsSpritePixelsWhereTheModeAsks) {
    // A 4x4 opaque sprite at the origin; a 2x2 mask whose left column is opaque, right half-clear.
    const auto sprite_px = Picture(4, 4, [](int, int) { return 255; });
    // The value 128 shows that coverage is graded and not a yes or no: inside keeps 128 of an
    // opaque pixel, outside keeps 255 - 128 = 127.
    const auto mask_px = Picture(2, 2, [](int x, int) { return x == 0 ? 255 : 128; });
    // The source points into `sprite_px`, so the vector must stay alive and unresized while the
    // source is in use.
    const MaskCompositor::Source sprite{&sprite_px, 1, {sprite_px.data(), 4, 4}, {}};
    struct Case {
        const char* what;
        MaskMode mode;
        Affine mask_place;
        int x, y;
        uint8_t alpha;
    };
    // Translate({1, 1}) lays the 2x2 mask over sprite pixels 1..2 on both axes, so x = 1 meets the
    // opaque column and x = 2 the half-clear one. Scale({2, 2}) stretches it over 0..3, where x =
    // 1 still reads mask column 0 and x = 3 reads column 1. Scale({0, 0}) cannot be inverted and
    // has to count as covering nothing: alpha 0 inside, 255 outside.
    const Case cases[] = {
        {"inside, under the opaque column", MaskMode::VisibleInside, Affine::Translate({1, 1}), 1,
         1, 255},
        {"inside, under the half-clear column", MaskMode::VisibleInside, Affine::Translate({1, 1}),
         2, 2, 128},
        {"inside, off the mask", MaskMode::VisibleInside, Affine::Translate({1, 1}), 0, 0, 0},
        {"outside, under the opaque column", MaskMode::VisibleOutside, Affine::Translate({1, 1}), 1,
         2, 0},
        {"outside, under the half-clear column", MaskMode::VisibleOutside,
         Affine::Translate({1, 1}), 2, 1, 127},
        {"outside, off the mask", MaskMode::VisibleOutside, Affine::Translate({1, 1}), 3, 3, 255},
        {"mask scaled 2x covers the whole left half", MaskMode::VisibleInside,
         Affine::Scale({2, 2}), 1, 3, 255},
        {"mask scaled 2x, right half", MaskMode::VisibleInside, Affine::Scale({2, 2}), 3, 0, 128},
        {"mask scaled to nothing hides an inside sprite", MaskMode::VisibleInside,
         Affine::Scale({0, 0}), 0, 0, 0},
        {"mask scaled to nothing shows an outside sprite", MaskMode::VisibleOutside,
         Affine::Scale({0, 0}), 0, 0, 255},
    };
    for (const Case& c : cases) {
        const MaskCompositor::Source mask{&mask_px, 1, {mask_px.data(), 2, 2}, c.mask_place};
        const auto out = MaskCompositor::Composite(sprite, {&mask, 1}, c.mode);
        EXPECT_EQ(AlphaAt(out, 4, c.x, c.y), c.alpha) << c.what;
    }
}

// Two 1x1 masks sit at x = 0 and x = 2 over a 4x1 sprite. They never overlap, so requiring both at
// once would leave no pixel covered.
TEST(MaskCompositor, SeveralMasksCoverTheirUnion) {
    const auto sprite_px = Picture(4, 1, [](int, int) { return 255; });
    const auto mask_px = Picture(1, 1, [](int, int) { return 255; });
    const MaskCompositor::Source sprite{&sprite_px, 1, {sprite_px.data(), 4, 1}, {}};
    const MaskCompositor::Source masks[] = {
        {&mask_px, 1, {mask_px.data(), 1, 1}, Affine::Translate({0, 0})},
        {&mask_px, 1, {mask_px.data(), 1, 1}, Affine::Translate({2, 0})},
    };
    const auto inside = MaskCompositor::Composite(sprite, masks, MaskMode::VisibleInside);
    const auto outside = MaskCompositor::Composite(sprite, masks, MaskMode::VisibleOutside);
    const uint8_t want_inside[] = {255, 0, 255, 0};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(AlphaAt(inside, 4, x, 0), want_inside[x]) << "inside x=" << x;
        // On an opaque sprite the two modes are exact complements, so x = 1, hidden inside, is
        // fully shown outside.
        EXPECT_EQ(AlphaAt(outside, 4, x, 0), 255 - want_inside[x]) << "outside x=" << x;
    }
}

// The steps share one compositor and run in order, so a step's result depends on the ones before
// it; inserting or moving a step shifts the later counts.
TEST(MaskCompositor, RecompositesOnlyWhenInputsOrRelativePlacementChange) {
    HeadlessOutput output(16, 16);
    ASSERT_TRUE(output.Ok());
    MaskCompositor compositor(output.Renderer());
    const auto sprite_px = Picture(4, 4, [](int, int) { return 255; });
    const auto mask_px = Picture(2, 2, [](int, int) { return 255; });
    // The test uses just the address, which stays the same through all steps, so a change of owner
    // cannot be the cause of a recomposite.
    int owner = 0;
    // Returns the compositor's running total after the call; a total that did not grow means the
    // earlier result was used again.
    auto get = [&](Vec2 sprite_at, Vec2 mask_at, uint64_t mask_version, MaskMode mode) {
        const MaskCompositor::Source sprite{
            &sprite_px, 1, {sprite_px.data(), 4, 4}, Affine::Translate(sprite_at)};
        const MaskCompositor::Source mask{
            &mask_px, mask_version, {mask_px.data(), 2, 2}, Affine::Translate(mask_at)};
        EXPECT_NE(compositor.Get(&owner, sprite, {&mask, 1}, mode), nullptr);
        return compositor.Composites();
    };
    struct Step {
        const char* what;
        Vec2 sprite_at, mask_at;
        uint64_t mask_version;
        MaskMode mode;
        uint64_t composites;
    };
    // In the third step both move by (5, 3), which leaves the mask at (1, 1) from the sprite, so
    // the total stays 1. In the fourth the offset becomes (7, 4) - (5, 3) = (2, 1) and the total
    // rises to 2. New pixels are announced by the version number, as the vector itself does not
    // change.
    const Step steps[] = {
        {"first draw", {0, 0}, {1, 1}, 1, MaskMode::VisibleInside, 1},
        {"same again", {0, 0}, {1, 1}, 1, MaskMode::VisibleInside, 1},
        {"both moved together", {5, 3}, {6, 4}, 1, MaskMode::VisibleInside, 1},
        {"mask moved against the sprite", {5, 3}, {7, 4}, 1, MaskMode::VisibleInside, 2},
        {"new mask pixels", {5, 3}, {7, 4}, 2, MaskMode::VisibleInside, 3},
        {"mode changed", {5, 3}, {7, 4}, 2, MaskMode::VisibleOutside, 4},
    };
    for (const Step& s : steps)
        EXPECT_EQ(get(s.sprite_at, s.mask_at, s.mask_version, s.mode), s.composites) << s.what;
}

}  // namespace
}  // namespace eng
