/*
 * Checks that sharing copies a file into a folder and writes the subject and text beside it as a
 * note. The source lies in the cache area, and the "share/folder" setting can choose the target. A
 * missing source gives no result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop/desktop_files.h"
#include "platform/desktop/desktop_share.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using plat::testing::Slurp;
using plat::testing::TempDir;

TEST(DesktopShare, PictureAndNoteLandInTheSharesFolder) {
    TempDir dir;
    plat::DesktopFiles files({.data_dir = dir / "data"});
    // The explicit length of 13 covers the 8 signature bytes and "-look"; comparing the copy with
    // it shows that line endings and control bytes survive.
    const std::string png("\x89PNG\r\n\x1a\n-look", 13);
    ASSERT_TRUE(files.WriteText("shared img.png", png, plat::Files::Area::kCache));
    auto file = files.PathOf(plat::Files::Area::kCache, "shared img.png");
    ASSERT_TRUE(file);

    struct Case {
        std::string folder_setting;
        fs::path expected_folder;
    };
    const Case cases[] = {{"", dir / "data" / "shares"},
                          {(dir / "elsewhere").string(), dir / "elsewhere"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder_setting);
        plat::DesktopShare share(files,
                                 plat::Settings({{"share", {{"folder", c.folder_setting}}}}));
        auto shared = share.ShareFile(*file, "Play this game!", "Check it Out! 👉Glimmora👈 ");
        ASSERT_TRUE(shared);
        EXPECT_EQ(*shared, c.expected_folder / "shared img.png");
        EXPECT_EQ(Slurp(*shared), png);
        EXPECT_EQ(Slurp(c.expected_folder / "shared img.txt"),
                  "Play this game!\n\nCheck it Out! 👉Glimmora👈 \n");
    }
    plat::DesktopShare share(files, plat::Settings());
    EXPECT_FALSE(share.ShareFile(dir / "missing.png", "s", "t"));

    // A shared text file keeps its own content; the note goes beside it.
    ASSERT_TRUE(files.WriteText("story.txt", "the file", plat::Files::Area::kCache));
    auto shared = share.ShareFile(*files.PathOf(plat::Files::Area::kCache, "story.txt"), "s", "t");
    ASSERT_TRUE(shared);
    EXPECT_EQ(Slurp(*shared), "the file");
    // The note's name adds ".txt" to a name that already ends so. Replacing the extension would
    // give "story.txt" and overwrite the shared file.
    EXPECT_EQ(Slurp(dir / "data" / "shares" / "story.txt.txt"), "s\n\nt\n");
}

}  // namespace
