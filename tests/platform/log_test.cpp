/*
 * Checks how text is made fit for the log, both by plat::Excerpt alone and in whole messages sent
 * through plat::Log(). Excerpt is compared with exact strings from a table: outside text is cut,
 * unsafe bytes and code points are escaped, and the number of dropped bytes is reported. The
 * logger is judged by its output: a LogCapture created before the calls collects the lines, whose
 * size and content are then inspected.
 */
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
    // 20 << 20 is 20971520 bytes; a limit of 8 leaves 20971512 to report.
    EXPECT_EQ(plat::Excerpt(std::string(20 << 20, 'z'), 8), "zzzzzzzz... (20971512 more bytes)");
}

// Whatever a message quotes — a 20 MB token, ANSI escapes, a right-to-left override from a
// layout — it is logged as one short line without a raw control character.
TEST(Log, EveryLineIsOneEscapedLineOfBoundedLength) {
    plat::LogCapture log;
    const std::string token(20 << 20, 't');
    plat::Log().warn("bad token {}", token);
    plat::Log().warn("node \x1b[2J\x1b[31mred\u202Eexe.txt\nsecond line");
    // Unlike Excerpt, the logger keeps a backslash single, so a path reads as written.
    plat::Log().warn("plain C:\\path stays as it is");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_LT(lines[0].size(), plat::kMaxLineBytes + 100);
    EXPECT_NE(lines[0].find("more bytes"), std::string::npos);
    EXPECT_NE(lines[1].find("\\x1b[2J\\x1b[31mred\\u202eexe.txt\\x0asecond line"),
              std::string::npos)
        << lines[1];
    for (std::string line : lines) {
        if (!line.empty() && line.back() == '\n') line.pop_back();  // the sink's own line end
        // Unsigned matters: where plain char is signed, bytes from 0x80 up would be negative and
        // fail the lower bound.
        for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << line.substr(0, 80);
    }
    EXPECT_NE(lines[2].find("plain C:\\path stays as it is"), std::string::npos) << lines[2];
}

}  // namespace
