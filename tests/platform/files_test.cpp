/*
 * Checks desktop file access against real directories: names that try to leave the data area,
 * whole-file writes, clearing of stale temporaries, built-in content and default locations. The
 * fixture puts a data folder, a content folder and an outside file under one temporary root, so a
 * test can inspect the whole root and see where writes really landed. Results are read straight
 * from disk as well as through the object under test. Some tests build a second DesktopFiles on
 * the same data folder, because clearing happens at construction and the writer to be killed runs
 * in its own process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "fakes/fake_files.h"
#include "platform/confined_path.h"
#include "platform/desktop/desktop_files.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using plat::Files;
using plat::testing::Slurp;
using plat::testing::TempDir;

// Every file under `dir`, recursively, as relative names.
std::vector<std::string> Tree(const fs::path& dir) {
    std::vector<std::string> out;
    // By default this iterator does not descend into directory links, so a link pointing back to
    // the root cannot make the walk loop.
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        // The status is that of the link itself, so a link to a directory is listed while real
        // directories are skipped. An empty directory therefore leaves no entry.
        if (!fs::is_directory(e.symlink_status())) {
            out.push_back(e.path().lexically_relative(dir).string());
        }
    }
    // Directory order is unspecified, so sorting is what makes a comparison with a literal list
    // possible. The order is by byte: "%2e%2e" comes before "..x" because '%' is 0x25 and '.' is
    // 0x2e.
    std::sort(out.begin(), out.end());
    return out;
}

class FilesTest : public ::testing::Test {
  protected:
    FilesTest() : files_({.data_dir = root_ / "data", .content_dir = root_ / "content"}) {
        // files_ is already constructed when this body runs, so the content appears only after the
        // object was given its folder.
        fs::create_directories(root_ / "content" / "uploads" / "item");
        std::ofstream(root_ / "content" / "topics.json") << R"({"version":1})";
        std::ofstream(root_ / "content" / "uploads" / "item" / "a.png") << "PNG";
        // Lies one step above both data and content. Its text serves as a marker: if it changes, a
        // write has escaped.
        std::ofstream(root_ / "outside.txt") << "secret";
    }
    // Must stay declared before files_, whose initialiser builds its paths from root_. It is also
    // destroyed after files_.
    TempDir root_;
    plat::DesktopFiles files_;
};

TEST_F(FilesTest, HostileNamesAreRefusedOrStayInside) {
    // create_symlink throws if the parent folder is missing, so this step relies on the
    // DesktopFiles constructor having made the data folder.
    fs::create_symlink(root_.path(), root_ / "data" / "escape");
    fs::create_symlink(root_ / "outside.txt", root_ / "data" / "link.txt");
    struct Case {
        std::string name;
        bool accepted;  // written inside the data directory under exactly this name
    };
    // The name with an embedded NUL is given its length, 10, because a plain literal would end at
    // the NUL and test only "a".
    const Case cases[] = {
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"..\\x", false},
        {"a//b", false},
        {"a/", false},
        {"", false},
        {"./x", false},
        {std::string("a\0/../../x", 10), false},
        {"escape/outside.txt", false},  // through a link to the parent
        {"link.txt", false},            // a link to a file outside
        {"%2e%2e/x", true},             // taken literally: a folder named %2e%2e
        {"..x/y..", true},
        {"uploads/item/shirt 1.png.bytes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.name));
        plat::LogCapture log;
        EXPECT_EQ(files_.WriteText(c.name, "written"), c.accepted);
        EXPECT_EQ(files_.PathOf(Files::Area::kData, c.name).has_value(), c.accepted);
        // WriteText and PathOf each log one refusal, which makes two. The count has to be taken
        // before the ReadText call below, and the capture is new for each case.
        EXPECT_EQ(log.Count("refused"), c.accepted ? 0u : 2u);
        if (c.accepted) {
            EXPECT_EQ(Slurp(root_ / "data" / c.name), "written");
            EXPECT_EQ(files_.ReadText(c.name), "written");
        } else {
            EXPECT_FALSE(files_.ReadText(c.name).has_value());
        }
    }
    // Both links in the data folder lead to this file, so unchanged text shows that neither was
    // followed for writing.
    EXPECT_EQ(Slurp(root_ / "outside.txt"), "secret");
    EXPECT_FALSE(fs::exists(root_ / "x"));
    EXPECT_FALSE(fs::exists("/x"));
    EXPECT_EQ(
        Tree(root_.path()),
        (std::vector<std::string>{"content/topics.json", "content/uploads/item/a.png",
                                  "data/%2e%2e/x", "data/..x/y..", "data/escape", "data/link.txt",
                                  "data/uploads/item/shirt 1.png.bytes", "outside.txt"}));
}

// A folder swapped for a link to the outside while writes run: no write may land outside.
TEST_F(FilesTest, FolderSwappedForALinkMidWriteKeepsWritesInside) {
    const fs::path outside = root_ / "outside";
    const fs::path folder = root_ / "data" / "d";
    fs::create_directories(outside);
    fs::create_directories(folder);
    std::atomic<bool> stop{false};
    // Each round moves the real folder aside, puts a link to the outside in its place, then undoes
    // both. Errors go into ec and are ignored, since a concurrent write may recreate d and make
    // any single step fail.
    std::thread swapper([&] {
        std::error_code ec;
        while (!stop) {
            fs::rename(folder, root_ / "data" / "d_real", ec);
            fs::create_directory_symlink(outside, folder, ec);
            fs::remove(folder, ec);
            fs::rename(root_ / "data" / "d_real", folder, ec);
        }
    });
    const auto level = plat::Log().level();
    plat::Log().set_level(spdlog::level::err);  // a refusal per lost race is expected here
    // The results are ignored because a write that meets the link may be refused. Only the place
    // where bytes land matters here.
    for (int i = 0; i < 1000; ++i) files_.WriteText("d/f", "written");
    plat::Log().set_level(level);
    stop = true;
    swapper.join();
    // The streamed message is evaluated only on failure, when the folder has an entry;
    // dereferencing the iterator of an empty folder would be invalid.
    EXPECT_TRUE(fs::is_empty(outside)) << fs::directory_iterator(outside)->path();
}

TEST_F(FilesTest, WritesReplaceWholeFilesAndCreateDirectories) {
    EXPECT_FALSE(files_.ReadText("topic_3.json").has_value());
    EXPECT_FALSE(files_.Exists("topic_3.json"));
    ASSERT_TRUE(files_.WriteText("export/deep/topic_3.json", "first version, long text"));
    // The second text is shorter on purpose: overwriting in place without truncating would leave
    // the tail of the first one behind.
    ASSERT_TRUE(files_.WriteText("export/deep/topic_3.json", "v2"));
    EXPECT_EQ(files_.ReadText("export/deep/topic_3.json"), "v2");
    // The zero byte in the middle would cut the data short if it were handled as a C string on the
    // way.
    const plat::Bytes png{0x89, 'P', 'N', 'G', 0, 1, 2};
    ASSERT_TRUE(files_.WriteBytes("shared img.png", png, Files::Area::kCache));
    EXPECT_EQ(files_.ReadBytes("shared img.png", Files::Area::kCache), png);
    EXPECT_FALSE(files_.Exists("shared img.png"));  // the cache is not the data directory
    EXPECT_TRUE(files_.RemoveFile(Files::Area::kCache, "shared img.png"));
    EXPECT_FALSE(files_.Exists("shared img.png", Files::Area::kCache));
    // No temporary file is left beside the written one.
    EXPECT_EQ(Tree(root_ / "data"), (std::vector<std::string>{"export/deep/topic_3.json"}));
}

// A writer killed in the middle of a large write leaves the old file or none, never a part
// that a later run would take for a cached copy.
TEST_F(FilesTest, InterruptedWriteLeavesNoPartialFile) {
    ASSERT_TRUE(files_.WriteText("uploads/big.png.bytes", "old"));
    // 64 MiB makes a write long enough for a kill after a few milliseconds to have a chance of
    // landing inside it.
    const std::string big(64 << 20, 'z');
    // The delays aim at different moments: before or around the start of the child, and during its
    // writes.
    for (int delay_ms : {0, 5, 20}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            plat::DesktopFiles child({.data_dir = root_ / "data"});
            child.WriteText("uploads/big.png.bytes", big);
            child.WriteText("uploads/fresh.png.bytes", big);
            // _exit skips destructors and exit handlers, so the child cannot remove the temporary
            // root or report test results that belong to the parent.
            _exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay_ms * 1000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // waitpid has reaped the child by now, so nothing is still writing while the files are
        // read.
        auto text = files_.ReadText("uploads/big.png.bytes");
        ASSERT_TRUE(text.has_value());
        // Both contents are valid in every round, because an earlier round may already have
        // completed the replacement.
        EXPECT_TRUE(*text == "old" || *text == big) << "size " << text->size();
        // This file has no earlier version, so being absent is acceptable, but if it exists it
        // must have the full size.
        if (auto fresh = files_.ReadText("uploads/fresh.png.bytes")) {
            EXPECT_EQ(fresh->size(), big.size());
        }
    }
}

// Temporaries of writes interrupted long ago are cleared at start; a young one may belong to a
// write in progress and stays, and so do ordinary hidden files.
TEST_F(FilesTest, StartClearsOldInterruptedTemporaries) {
    fs::create_directories(root_ / "data" / "uploads");
    const fs::path old_tmp = root_ / "data" / "uploads" / ".a.png.bytes.tmp-Ab12Cd";
    const fs::path young_tmp = root_ / "data" / ".topics.json.tmp-Zz99Yy";
    const fs::path hidden = root_ / "data" / ".settings.tmp-keep";
    for (const auto& p : {old_tmp, young_tmp, hidden}) std::ofstream(p) << "part";
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(3);
    fs::last_write_time(old_tmp, long_ago);
    // Made as old as the removed temporary, so only its name, with a different ending after
    // ".tmp-", can be what spares it.
    fs::last_write_time(hidden, long_ago);
    // files_ was constructed before these files existed, so a second object is needed to run the
    // clearing over them.
    plat::DesktopFiles again({.data_dir = root_ / "data"});
    EXPECT_FALSE(fs::exists(old_tmp));
    EXPECT_TRUE(fs::exists(young_tmp));
    EXPECT_TRUE(fs::exists(hidden));
}

TEST_F(FilesTest, BuiltinContentIsFoundWithoutItsLastExtension) {
    std::ofstream(root_ / "content" / "topic_5.json") << "five";
    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    // The extra extension may be on either side: "topics" finds topics.json, and "a.png.bytes"
    // finds a.png. The file behind "../outside.txt" does exist beside the content folder, so its
    // empty result is a refusal and not a plain miss.
    const Case cases[] = {
        {"topics.json", R"({"version":1})"},
        {"topics", R"({"version":1})"},
        {"topic_5.json", "five"},
        {"uploads/item/a.png.bytes", "PNG"},
        {"uploads/item/a.png", "PNG"},
        {"topic_6.json", std::nullopt},
        {"../outside.txt", std::nullopt},
        {"uploads/item/b.png.bytes", std::nullopt},
    };
    // The fake, holding the same content under its file names, answers alike.
    plat::FakeFiles fake;
    fake.AddBuiltin("topics.json", R"({"version":1})");
    fake.AddBuiltin("topic_5.json", "five");
    fake.AddBuiltin("uploads/item/a.png", "PNG");
    // Running both implementations over one table keeps the fake from drifting away from the real
    // lookup that it replaces in other tests.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files_.ReadBuiltinText(c.name), c.text);
        EXPECT_EQ(fake.ReadBuiltinText(c.name), c.text);
    }
}

TEST(FilesLocations, XdgHomesAndOverrides) {
    TempDir dir;
    const char* old_data = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv.
    // Afterwards the pointer is only compared with null, to tell an unset variable from an empty
    // one.
    std::string saved = old_data ? old_data : "";
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(plat::DesktopFiles::DefaultDataDir(), dir / "xdg" / "glimmora");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // The XDG convention accepts absolute paths only, so a relative value must lead to the default
    // parent folder, still with the application's own folder name at the end.
    EXPECT_EQ(plat::DesktopFiles::DefaultDataDir().filename(), "glimmora");
    EXPECT_NE(plat::DesktopFiles::DefaultDataDir().parent_path(), fs::path("relative/ignored"));
    if (old_data) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    // Only the data folder is given, so the cache location is left to the defaults; it must exist
    // after construction and differ from the data folder.
    plat::DesktopFiles files({.data_dir = dir / "d"});
    EXPECT_EQ(files.DataDir(), dir / "d");
    EXPECT_TRUE(fs::is_directory(files.CacheDir()));
    EXPECT_NE(files.CacheDir(), files.DataDir());
}

}  // namespace
