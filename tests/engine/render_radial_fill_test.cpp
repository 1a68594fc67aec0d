// Radial fills keep the clockwise sweep from their origin and clear the rest.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/radial_fill.h"

namespace eng {
namespace {

TEST(RadialFill, KeepsTheClockwiseSweepFromTheOrigin) {
    constexpr int kSize = 20;
    const std::vector<uint8_t> opaque(kSize * kSize * 4, 255);
    const RgbaView view{opaque.data(), kSize, kSize};
    // Points a little way from the centre in each quarter (y down).
    struct Spot {
        int x, y;
    };
    // The centre of the 20 pixel square is at 10 and the middle of each spot's pixel is 4.5 away
    // from it on both axes. The spots therefore lie on the diagonals, 45 degrees from the nearest
    // quarter edge, where rounding cannot tip the result.
    const Spot top_right{14, 5}, bottom_right{14, 14}, bottom_left{5, 14}, top_left{5, 5};
    struct Case {
        const char* what;
        float amount;
        int origin;
        Spot spot;
        bool kept;
    };
    // Clockwise from the top, the spots lie at 45, 135, 225 and 315 degrees. A quarter from origin
    // 0 sweeps 0 to 90 and keeps top right alone; from origin 1 it sweeps 90 to 180, and from
    // origin 3 it sweeps 270 to 360, which reaches top left.
    const Case cases[] = {
        {"quarter from the top keeps top right", 0.25f, 0, top_right, true},
        {"quarter from the top drops bottom right", 0.25f, 0, bottom_right, false},
        {"quarter from the top drops top left", 0.25f, 0, top_left, false},
        {"half from the top keeps bottom right", 0.5f, 0, bottom_right, true},
        {"half from the top drops bottom left", 0.5f, 0, bottom_left, false},
        {"three quarters keeps bottom left", 0.75f, 0, bottom_left, true},
        {"from the right, a quarter keeps bottom right", 0.25f, 1, bottom_right, true},
        {"from the right, a quarter drops top right", 0.25f, 1, top_right, false},
        {"from the left, a quarter keeps top left", 0.25f, 3, top_left, true},
        {"empty keeps nothing", 0.0f, 0, top_right, false},
        {"full keeps everything", 1.0f, 0, top_left, true},
    };
    for (const Case& c : cases) {
        const auto out = RadialFill::Cut(view, c.amount, c.origin);
        const uint8_t alpha = out[(static_cast<size_t>(c.spot.y) * kSize + c.spot.x) * 4 + 3];
        EXPECT_EQ(alpha, c.kept ? 255 : 0) << c.what;
    }
}

}  // namespace
}  // namespace eng
