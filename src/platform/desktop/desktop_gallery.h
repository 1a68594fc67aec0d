#pragma once
// The gallery on the desktop: albums are folders of the user's pictures directory
// ($XDG_PICTURES_DIR, else ~/Pictures); permission answers come from the "gallery" settings.
#include <filesystem>

#include "platform/gallery.h"
#include "platform/settings.h"

namespace plat {

class DesktopGallery : public Gallery {
  public:
    explicit DesktopGallery(const Settings& settings);
    GalleryPermission RequestPermission(GalleryAccess access) override;
    std::optional<std::filesystem::path> SaveImage(std::span<const uint8_t> png,
                                                   std::string_view album,
                                                   std::string_view file_name) override;

    static std::filesystem::path PicturesDir();

  private:
    GalleryPermission read_ = GalleryPermission::kGranted;
    GalleryPermission write_ = GalleryPermission::kGranted;
};

}  // namespace plat
