#pragma once
// The photo gallery: permission to read or write images, saving a picture into an album.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace plat {

enum class GalleryAccess { kRead, kWrite };
enum class GalleryPermission { kDenied, kGranted, kShouldAsk };

class Gallery {
  public:
    virtual ~Gallery() = default;
    virtual GalleryPermission RequestPermission(GalleryAccess access) = 0;
    // Saves encoded picture bytes (PNG) as `file_name` in `album`; the saved path, or nothing
    // when refused (no write permission, a name that leaves the album) or failed.
    virtual std::optional<std::filesystem::path> SaveImage(std::span<const uint8_t> png,
                                                           std::string_view album,
                                                           std::string_view file_name) = 0;
};

}  // namespace plat
