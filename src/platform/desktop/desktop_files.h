#pragma once
// Files on the desktop: the XDG data and cache homes, built-in content from the content dir.
#include <filesystem>
#include <string>
#include <utility>

#include "platform/files.h"

namespace plat {

struct FileLocations {
    std::filesystem::path data_dir;  // empty: $XDG_DATA_HOME/glimmora, else ~/.local/share/glimmora
    std::filesystem::path
        cache_dir;  // empty: <data_dir>/cache with --data-dir, else XDG cache home
    std::filesystem::path content_dir;  // empty: the built-in content of this build
};

class DesktopFiles : public Files {
  public:
    explicit DesktopFiles(FileLocations locations = {});

    std::filesystem::path DataDir() const override { return data_dir_; }
    std::filesystem::path CacheDir() const override { return cache_dir_; }
    std::filesystem::path ContentDir() const override { return content_dir_; }

    std::optional<std::filesystem::path> PathOf(Area area, std::string_view name) const override;
    std::optional<Bytes> ReadFile(Area area, std::string_view name) const override;
    bool WriteFile(Area area, std::string_view name, std::span<const uint8_t> bytes) override;
    bool FileExists(Area area, std::string_view name) const override;
    bool RemoveFile(Area area, std::string_view name) override;
    std::optional<Bytes> ReadBuiltin(std::string_view name) const override;

    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path DefaultCacheDir();
    static std::filesystem::path DefaultContentDir();

  private:
    const std::filesystem::path& Root(Area area) const;
    // The root and name a write goes through.
    std::pair<const std::filesystem::path&, std::string> WriteRoot(Area area,
                                                                   std::string_view name) const;
    std::filesystem::path data_dir_;
    std::filesystem::path cache_dir_;
    std::filesystem::path content_dir_;
};

}  // namespace plat
