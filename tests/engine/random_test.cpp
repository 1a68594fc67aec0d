/*
 * Checks the seeded random source: integer ranges leave out their upper end, float ranges may
 * touch both ends, and generators with equal seeds draw equal sequences.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <set>

namespace eng {
namespace {

TEST(Random, RangesStayInsideTheirBoundsAndReachEveryValue) {
    Random r(7);
    struct Case {
        int min, maxExclusive;
    };
    for (Case c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}, Case{0, 100}}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = r.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen.insert(v);
        }
        // All values must have turned up; for {-3, 4} that is 4 - (-3) = 7 distinct integers, and
        // for {10, 11} the single value 10.
        EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min);
    }
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = r.Range(0.25f, 0.75f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.75f);
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, TheSameSeedGivesTheSameGame) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // One differing draw in 50 is enough, since two different seeds may still agree on a
        // single draw.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    b.Seed(42);
    EXPECT_EQ(a.Value(), b.Value());
}

}  // namespace
}  // namespace eng
