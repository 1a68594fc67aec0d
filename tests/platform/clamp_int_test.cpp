#include "platform/clamp_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Every conversion of an outside float to an integer lands in range; the sanitizer build
// would stop on a plain cast of any of these.
TEST(ClampToInt, ClampsEveryFloatIntoTheIntegerRange) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        double in;
        int want;
    };
    const Case cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {2147483647.5, kMax},
        {2147483648.0, kMax},
        {1e308, kMax},
        {-1e308, kMin},
        {-2147483648.5, kMin},
        {static_cast<double>(std::numeric_limits<double>::quiet_NaN()), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::ClampToInt<int>(c.in), c.want) << c.in;
    // Floats: INT_MAX itself rounds up to 2^31, which must not be cast.
    EXPECT_EQ(plat::ClampToInt<int>(static_cast<float>(kMax)), kMax);
    EXPECT_EQ(plat::ClampToInt<int>(kInf), kMax);
    EXPECT_EQ(plat::ClampToInt<int>(-kInf), kMin);
    EXPECT_EQ(plat::ClampToInt<int64_t>(9.3e18), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(plat::ClampToInt<uint8_t>(-3.0f), 0);
    EXPECT_EQ(plat::ClampToInt<uint8_t>(300.0f), 255);
    EXPECT_EQ(plat::RoundToInt<int>(2.5f), 3);
    EXPECT_EQ(plat::RoundToInt<int>(3e9f), kMax);
    EXPECT_EQ(plat::ClampToFloat(1e308), std::numeric_limits<float>::max());
    EXPECT_EQ(plat::ClampToFloat(-1e308), std::numeric_limits<float>::lowest());
    EXPECT_EQ(plat::ClampToFloat(0.5), 0.5f);
}

}  // namespace
