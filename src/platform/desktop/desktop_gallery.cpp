/*
 * Saves PNG pictures into album folders below the user's pictures directory. The two permission
 * answers are read from the settings at construction; RequestPermission just reports them, and
 * SaveImage goes ahead when the write answer is granted. PicturesDir is worked out again for each
 * save, from the environment, then the user-dirs.dirs file, then "Pictures" under home.
 */
#include "platform/desktop/desktop_gallery.h"

#include <cstdlib>
#include <sstream>

#include "platform/confined_path.h"
#include "platform/log.h"
#include "platform/outside_file.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

GalleryPermission ParsePermission(const Settings& settings, const char* path) {
    // A missing setting means granted, but an unknown word means denied, so a typing error does
    // not open access.
    std::string v = settings.GetString(path, "granted");
    if (v == "granted") return GalleryPermission::kGranted;
    if (v == "denied") return GalleryPermission::kDenied;
    if (v == "should_ask") return GalleryPermission::kShouldAsk;
    Log().warn("Gallery: {} is \"{}\", not granted, denied or should_ask; using denied", path, v);
    return GalleryPermission::kDenied;
}

fs::path Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::temp_directory_path();
}

// XDG_PICTURES_DIR as user-dirs.dirs writes it: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> FromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path file =
        (config && *config == '/' ? fs::path(config) : Home() / ".config") / "user-dirs.dirs";
    // An unreadable file becomes empty text, so the loop finds no line and the caller moves on to
    // its fallback.
    std::istringstream in(ReadOutsideText(file).value_or(std::string()));
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // The key must start the line, which passes over commented-out entries; a line that
        // matches it is not empty, so back() is valid.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Dropping six characters removes "$HOME/" and leaves "Pictures" relative; with its slash
        // it would replace the home path when joined. A bare "$HOME" has five characters and
        // leaves an empty rest.
        if (value.rfind("$HOME", 0) == 0) return Home() / value.substr(value.size() > 5 ? 6 : 5);
        if (!value.empty() && value.front() == '/') return fs::path(value);
    }
    return std::nullopt;
}

}  // namespace

DesktopGallery::DesktopGallery(const Settings& settings)
    : read_(ParsePermission(settings, "gallery/read_permission")),
      write_(ParsePermission(settings, "gallery/write_permission")) {}

fs::path DesktopGallery::PicturesDir() {
    if (const char* v = std::getenv("XDG_PICTURES_DIR"); v && *v == '/') return v;
    if (auto dir = FromUserDirs()) return *dir;
    return Home() / "Pictures";
}

GalleryPermission DesktopGallery::RequestPermission(GalleryAccess access) {
    return access == GalleryAccess::kRead ? read_ : write_;
}

std::optional<fs::path> DesktopGallery::SaveImage(std::span<const uint8_t> png,
                                                  std::string_view album,
                                                  std::string_view file_name) {
    // should_ask is refused here as well as denied, since no prompt is shown.
    if (write_ != GalleryPermission::kGranted) {
        Log().warn("Gallery: no permission to save pictures");
        return std::nullopt;
    }
    // The album is one folder and the file one name: neither may reach elsewhere.
    if (album.find('/') != std::string_view::npos ||
        file_name.find('/') != std::string_view::npos) {
        Log().warn("Gallery: refused album \"{}\" / file \"{}\"", std::string(album),
                   std::string(file_name));
        return std::nullopt;
    }
    // Looked up once, so the write and the returned path share the same root.
    const fs::path root = PicturesDir();
    const std::string name = std::string(album) + "/" + std::string(file_name);
    if (!WriteConfined(root, name, png)) return std::nullopt;
    return ConfinedPath(root, name);
}

}  // namespace plat
