#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Excerpt, CutsAndEscapesOutsideText) {
    struct Case {
        const char* what;
        std::string in;
        std::string want;
    };
    const Case cases[] = {
        {"plain text stays", "screens/menu.json", "screens/menu.json"},
        {"non-ASCII text stays", "Café ✨", "Café ✨"},
        {"ANSI escape", "\x1b[31mred", "\\x1b[31mred"},
        {"new line and tab", "a\nb\tc", "a\\x0ab\\x09c"},
        {"right-to-left override", "abc\u202Efdp.exe", "abc\\u202efdp.exe"},
        {"zero-width and byte-order marks", "a\u200Bb\uFEFF", "a\\u200bb\\ufeff"},
        {"C1 control", "a\u0085b", "a\\u0085b"},
        {"bytes that are not UTF-8", "a\xff\xc3", "a\\xff\\xc3"},
        {"an over-long encoding of '/'", "\xc0\xaf", "\\xc0\\xaf"},
        {"backslash is doubled, so escapes are unambiguous", "a\\x1b", "a\\\\x1b"},
        {"cut with the rest counted", std::string(130, 'a'),
         std::string(120, 'a') + "... (10 more bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::Excerpt(c.in), c.want) << c.what;
    EXPECT_EQ(plat::Excerpt(std::string(20 << 20, 'z'), 8), "zzzzzzzz... (20971512 more bytes)");
}

}  // namespace
