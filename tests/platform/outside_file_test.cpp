#include "platform/outside_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using plat::testing::TempDir;

// Special files and oversized ones are refused at once: nothing blocks, nothing fills memory.
TEST(ReadOutsideFile, OnlyRegularFilesUpToTheCap) {
    TempDir dir;
    std::ofstream(dir / "layout.json") << R"({"name": "ok"})";
    std::ofstream(dir / "big.json") << std::string(5000, 'x');
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.json");
    fs::create_symlink(dir / "layout.json", dir / "link.json");
    fs::create_directory(dir / "folder.json");
    struct Case {
        const char* name;
        bool read;
        const char* why;
    };
    const Case cases[] = {
        {"layout.json", true, ""},
        {"link.json", true, ""},  // a link to a regular file is read through
        {"fifo.json", false, "not a regular file"},
        {"zero.json", false, "not a regular file"},
        {"folder.json", false, "not a regular file"},
        {"big.json", false, "larger than 4096 bytes"},
        {"missing.json", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto text = plat::ReadOutsideText(dir / c.name, 4096, &why);
        EXPECT_EQ(text.has_value(), c.read) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        if (c.read) {
            EXPECT_EQ(*text, R"({"name": "ok"})");
        }
    }
    // /proc files say size 0 yet hold text: they are read to their end, capped all the same.
    EXPECT_TRUE(plat::ReadOutsideText("/proc/self/status").has_value());
    EXPECT_FALSE(plat::ReadOutsideText("/proc/self/status", 16).has_value());
}

}  // namespace
