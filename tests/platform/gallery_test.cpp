/*
 * Tests saving images to the desktop gallery, with the pictures directory redirected into a
 * temporary folder through the environment. Permissions come from settings built for each gallery
 * object, so a test chooses granted, denied or should_ask without any dialog. Accepted saves are
 * read back from disk, and refused ones are checked for stray files.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/desktop/desktop_gallery.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using plat::GalleryAccess;
using plat::GalleryPermission;
using plat::testing::TempDir;

class GalleryTest : public ::testing::Test {
  protected:
    GalleryTest() {
        const char* old = std::getenv("XDG_PICTURES_DIR");
        // Kept apart from old_, since an empty string alone could not tell an unset variable from
        // one set to nothing.
        had_ = old != nullptr;
        if (had_) old_ = old;
        ::setenv("XDG_PICTURES_DIR", (dir_ / "Pictures").c_str(), 1);
    }
    // Runs even after a failed ASSERT, so later tests in the process see the original environment.
    ~GalleryTest() override {
        if (had_) {
            ::setenv("XDG_PICTURES_DIR", old_.c_str(), 1);
        } else {
            ::unsetenv("XDG_PICTURES_DIR");
        }
    }
    static plat::Settings Permissions(const char* read, const char* write) {
        return plat::Settings(
            {{"gallery", {{"read_permission", read}, {"write_permission", write}}}});
    }
    TempDir dir_;
    bool had_ = false;
    std::string old_;
    const std::vector<uint8_t> png_{0x89, 'P', 'N', 'G', 1, 2, 3};
};

TEST_F(GalleryTest, SavesIntoTheAlbumFolder) {
    plat::DesktopGallery gallery(Permissions("granted", "granted"));
    EXPECT_EQ(gallery.RequestPermission(GalleryAccess::kRead), GalleryPermission::kGranted);
    auto saved = gallery.SaveImage(png_, "Glimmora", "Glimmora - 1767225600.25.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, dir_ / "Pictures" / "Glimmora" / "Glimmora - 1767225600.25.png");
    std::ifstream in(*saved, std::ios::binary);
    std::vector<uint8_t> back((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(back, png_);
}

TEST_F(GalleryTest, RefusesWithoutPermissionOrOutsideTheAlbum) {
    // Neither access is granted here: should_ask must not count as permission to save.
    plat::DesktopGallery denied(Permissions("denied", "should_ask"));
    EXPECT_EQ(denied.RequestPermission(GalleryAccess::kRead), GalleryPermission::kDenied);
    EXPECT_EQ(denied.RequestPermission(GalleryAccess::kWrite), GalleryPermission::kShouldAsk);
    EXPECT_FALSE(denied.SaveImage(png_, "Glimmora", "a.png"));

    plat::DesktopGallery gallery(Permissions("granted", "granted"));
    // Joined naively, "../a.png" in the album would land in Pictures, and the album ".." would
    // land one level higher. The two existence checks below look at exactly those places.
    const std::pair<const char*, const char*> hostile[] = {
        {"..", "a.png"},  {"Glimmora", "../a.png"}, {"a/b", "c.png"}, {"", "a.png"},
        {"Glimmora", ""}, {"Glimmora", ".."},       {"/tmp", "a.png"}};
    for (const auto& [album, name] : hostile) {
        SCOPED_TRACE(std::string(album) + " | " + name);
        EXPECT_FALSE(gallery.SaveImage(png_, album, name));
    }
    EXPECT_FALSE(fs::exists(dir_ / "a.png"));
    EXPECT_FALSE(fs::exists(dir_ / "Pictures" / "a.png"));
}

}  // namespace
