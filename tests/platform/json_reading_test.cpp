/*
 * Tests the helpers that parse JSON and read typed values from it without letting bad input
 * through. ParseJson is checked for its depth limit and for the reason it gives on failure; JsonTo
 * for clamping and refusal; ReadField for lookup by key with an optional reporter. Where reading
 * fails, the tests expect the caller's variable to keep its earlier value, so a default can be set
 * beforehand.
 */
#include "platform/json_reading.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

std::string Nested(int levels, char open = '[', char close = ']') {
    return std::string(levels, open) + std::string(levels, close);
}

TEST(ParseJson, RefusesNestingPastTheLimitBeforeBuilding) {
    struct Case {
        const char* what;
        std::string text;
        bool parses;
    };
    // Only real structure may count towards the depth. In the string case the escaped quote does
    // not close the string, so the three brackets after it are still text and the document is just
    // one level deep.
    const Case cases[] = {
        {"exactly the limit", Nested(plat::kMaxJsonDepth), true},
        {"one past the limit", Nested(plat::kMaxJsonDepth + 1), false},
        {"100,000 deep", Nested(100000), false},
        {"objects count like lists",
         [] {
             std::string t;
             // The loop includes the limit itself, which opens one level too many; the same number
             // of braces closes them, so depth is the only reason to refuse.
             for (int i = 0; i <= plat::kMaxJsonDepth; ++i) t += R"({"a":)";
             return t + "1" + std::string(plat::kMaxJsonDepth + 1, '}');
         }(),
         false},
        {"brackets inside strings do not count", "[\"" + Nested(5000) + "\\\"[[[\"]", true},
        {"an unclosed string is a parse error, not a depth", "[\"[[[", false},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto doc = plat::ParseJson(c.text, &why);
        EXPECT_EQ(doc.has_value(), c.parses) << c.what;
        if (!c.parses) {
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
    std::string why;
    plat::ParseJson(Nested(100000), &why);
    EXPECT_EQ(why, "nested deeper than 100 levels");
}

// The library quotes the bad token whole; the reason stays one short printable line.
TEST(ParseJson, ReasonIsShortAndPrintableWhateverTheToken) {
    // A 20 MB string that ends in a raw control character: the error quotes all of it.
    const std::string token = "\"" + std::string(20 << 20, 'x') + "\x1b";
    std::string why;
    EXPECT_FALSE(plat::ParseJson("[" + token + "\"]", &why));
    // Together with the next checks this shows that the quoted token was cut, its escape character
    // removed and the cut mentioned.
    EXPECT_LT(why.size(), 400u);
    EXPECT_EQ(why.find('\x1b'), std::string::npos);
    EXPECT_NE(why.find("more bytes"), std::string::npos) << why;
    EXPECT_FALSE(plat::ParseJson("1e999", &why));  // beyond a double: refused, not thrown
}

TEST(JsonTo, ConvertsNumbersClampedAndRefusesOtherKinds) {
    using nlohmann::json;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    struct IntCase {
        json value;
        bool read;
        int want;
    };
    const IntCase ints[] = {
        {json(42), true, 42},
        {json(-7.9), true, -7},  // fractions truncate toward zero
        {json(1e308), true, kIntMax},
        {json(-1e308), true, kIntMin},
        {json(2147483648.0), true, kIntMax},
        {json(std::numeric_limits<uint64_t>::max()), true, kIntMax},
        {json(std::numeric_limits<int64_t>::min()), true, kIntMin},
        {json("12"), false, 5},
        {json(nullptr), false, 5},
        {json(true), false, 5},
    };
    for (const IntCase& c : ints) {
        // Starts at 5, the value expected in the refused cases, which shows that a refusal leaves
        // the variable untouched.
        int out = 5;
        EXPECT_EQ(plat::JsonTo(c.value, out), c.read) << c.value.dump();
        EXPECT_EQ(out, c.want) << c.value.dump();
    }
    float f = 0;
    EXPECT_TRUE(plat::JsonTo(json(1e308), f));
    // 1e308 fits a double but not a float, and it must become the largest finite float instead of
    // infinity.
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    EXPECT_TRUE(plat::JsonTo(json(-1e308), f));
    EXPECT_EQ(f, std::numeric_limits<float>::lowest());
    int64_t big = 0;
    EXPECT_TRUE(plat::JsonTo(json(1e300), big));
    EXPECT_EQ(big, std::numeric_limits<int64_t>::max());
    bool b = true;
    // Numbers do not convert to bool, not even 0, so b stays true.
    EXPECT_FALSE(plat::JsonTo(json(0), b));
    EXPECT_TRUE(b);
    std::string s = "kept";
    EXPECT_FALSE(plat::JsonTo(json::array(), s));
    EXPECT_EQ(s, "kept");
}

TEST(ReadField, AbsentOrWrongKindKeepsTheValueAndOnlyAWrongKindIsReported) {
    const auto doc = *plat::ParseJson(R"({"n": 3, "s": "x", "bad": [1], "nul": null})");
    std::vector<std::string> reported;
    // Records the key and the wanted kind, so the final comparison proves both what was reported
    // and what was not.
    const plat::WrongKind wrong = [&](std::string_view key, std::string_view wanted) {
        reported.push_back(std::string(key) + " " + std::string(wanted));
    };
    int n = -1;
    EXPECT_TRUE(plat::ReadField(doc, "n", n, wrong));
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(plat::ReadField(doc, "missing", n, wrong));
    EXPECT_FALSE(plat::ReadField(doc, "bad", n, wrong));
    EXPECT_FALSE(plat::ReadField(doc, "nul", n, wrong));
    EXPECT_FALSE(plat::ReadField(doc, "s", n));  // no reporter: silently absent
    // An array has no named fields, so this counts as absent and adds no report.
    EXPECT_FALSE(plat::ReadField(nlohmann::json::array(), "n", n, wrong));
    EXPECT_EQ(n, 3);
    // A null value is reported as a wrong kind, unlike a missing key. The string under "s" is not
    // listed because that call passed no reporter.
    EXPECT_EQ(reported, (std::vector<std::string>{"bad a number", "nul a number"}));
}

}  // namespace
