/*
 * Runs CompareVersions over pairs of version strings in both orders, so a result that is right one
 * way but not its mirror image fails too.
 */
#include "state/version_compare.h"

#include <gtest/gtest.h>

namespace glim {
namespace {

TEST(CompareVersions, DotSeparatedNumbers) {
    struct Case {
        const char *a, *b;
        int sign;
    };
    // Missing parts count as zero, so "1.2" equals "1.2.0"; the last pair holds numbers too long
    // for 64 bits.
    const Case cases[] = {
        {"1.10", "1.9", 1},  // by number, not by text
        {"1.9", "1.10", -1}, {"1.2", "1.2", 0},
        {"1.2", "1.2.0", 0}, {"1.2.1", "1.2", 1},
        {"2.0", "10.0", -1}, {"1.0.0", "0.9.99", 1},
        {"1.2b", "1.2a", 1}, {"1.2", "1.2a", -1},
        {"", "0", 0},        {"", "1", -1},
        {"v1", "1", -1},     {"99999999999999999999999.1", "99999999999999999999999.2", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int got = CompareVersions(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign);
        const int back = CompareVersions(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

}  // namespace
}  // namespace glim
