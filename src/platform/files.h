#pragma once
// The file system as the game sees it: its persistent data directory, a temporary cache
// directory and the read-only built-in content. Names are relative, '/'-separated and taken
// literally; a name that could leave its directory is refused and logged.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

using Bytes = std::vector<uint8_t>;

// Where the built-in lookup (ReadBuiltin) finds `name` under `content_dir`: the game's own
// candidates and confinement, shared with the content checker. Nothing when it is missing or
// refused (`refused` then says why: the name could leave, or a link leads out of the tree).
std::optional<std::filesystem::path> FindBuiltin(const std::filesystem::path& content_dir,
                                                 std::string_view name,
                                                 std::string* refused = nullptr);

class Files {
  public:
    enum class Area { kData, kCache };

    virtual ~Files() = default;

    virtual std::filesystem::path DataDir() const = 0;
    virtual std::filesystem::path CacheDir() const = 0;
    virtual std::filesystem::path ContentDir() const = 0;

    // The absolute path of `name` inside the area, or nothing when the name is refused.
    virtual std::optional<std::filesystem::path> PathOf(Area area, std::string_view name) const = 0;
    virtual std::optional<Bytes> ReadFile(Area area, std::string_view name) const = 0;
    // Atomic: either the whole new content is there or the old state is. Creates directories.
    virtual bool WriteFile(Area area, std::string_view name, std::span<const uint8_t> bytes) = 0;
    virtual bool FileExists(Area area, std::string_view name) const = 0;
    virtual bool RemoveFile(Area area, std::string_view name) = 0;

    // Built-in content is looked up by the name without its last extension ("topic_3.json"
    // as "topic_3", "uploads/item/a.png.bytes" as "uploads/item/a.png").
    virtual std::optional<Bytes> ReadBuiltin(std::string_view name) const = 0;

    // Conveniences over the calls above; the data directory unless told otherwise.
    std::optional<std::string> ReadText(std::string_view name, Area area = Area::kData) const;
    std::optional<Bytes> ReadBytes(std::string_view name, Area area = Area::kData) const;
    bool WriteText(std::string_view name, std::string_view text, Area area = Area::kData);
    bool WriteBytes(std::string_view name, std::span<const uint8_t> bytes, Area area = Area::kData);
    bool Exists(std::string_view name, Area area = Area::kData) const;
    std::optional<std::string> ReadBuiltinText(std::string_view name) const;
};

}  // namespace plat
