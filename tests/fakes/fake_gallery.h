/*
 * Grants or refuses gallery access from two fields and collects the pictures the game saves,
 * touching no disk.
 */
#pragma once
// A gallery with permission answers set by the test; saved pictures are kept in memory.
#include <string>
#include <vector>

#include "platform/gallery.h"

namespace plat {

class FakeGallery : public plat::Gallery {
  public:
    struct Saved {
        std::string album;
        std::string file_name;
        std::vector<uint8_t> png;
    };
    plat::GalleryPermission RequestPermission(plat::GalleryAccess access) override {
        // Refused requests are recorded too, in call order.
        requests.push_back(access);
        return access == plat::GalleryAccess::kRead ? read : write;
    }
    std::optional<std::filesystem::path> SaveImage(std::span<const uint8_t> png,
                                                   std::string_view album,
                                                   std::string_view file_name) override {
        // The write answer itself is checked, not whether permission was requested, so a save
        // succeeds without an earlier RequestPermission. A refused save leaves no record.
        if (write != plat::GalleryPermission::kGranted) return std::nullopt;
        // The span doesn't own its bytes, so they are copied to stay readable after the caller's
        // buffer is gone.
        saved.push_back({std::string(album), std::string(file_name), {png.begin(), png.end()}});
        return std::filesystem::path("/fake/pictures") / std::string(album) /
               std::string(file_name);
    }
    plat::GalleryPermission read = plat::GalleryPermission::kGranted;
    plat::GalleryPermission write = plat::GalleryPermission::kGranted;
    std::vector<plat::GalleryAccess> requests;
    std::vector<Saved> saved;
};

}  // namespace plat
