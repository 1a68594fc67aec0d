/*
 * Keeps the program's files in a data and a cache directory and reads built-in content from a
 * third. The constructor settles the three roots, creates the two writable ones and then sweeps
 * old temporaries out of them. Reads turn a name into a path through PathOf, while writes and
 * removals take their root from WriteRoot and go through the confined file functions. A refused or
 * missing file comes back as nullopt or false.
 */
#include "platform/desktop/desktop_files.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/confined_path.h"
#include "platform/log.h"
#include "platform/outside_file.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

fs::path HomeDir() {
    // An empty HOME counts as unset; the password database is asked next, and the temporary
    // directory is the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

// An XDG base directory from its variable when it holds an absolute path, else the fallback.
fs::path XdgDir(const char* var, const fs::path& fallback_under_home) {
    if (const char* v = std::getenv(var); v && *v == '/') return fs::path(v) / "glimmora";
    return HomeDir() / fallback_under_home / "glimmora";
}

void MakeDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A failure is logged and construction goes on; the error_code overload keeps
    // create_directories from throwing for file system errors.
    if (ec) Log().warn("Files: cannot create {}: {}", dir.string(), ec.message());
}

// The temporary of an atomic write is ".<name>.tmp-XXXXXX"; one older than an hour belongs to a
// write that was interrupted (a younger one may be another process writing right now).
void RemoveStaleTemporaries(const fs::path& root) {
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& rel : ListConfinedFiles(root, {}, true)) {
        const std::string name = fs::path(rel).filename().string();
        // ".tmp-" and its six characters make 11: in ".save.json.tmp-a1B2c3" the mark is at 10 and
        // the size is 21. Searching from the end copes with a name that itself contains ".tmp-".
        const size_t mark = name.rfind(".tmp-");
        if (name.size() < 2 || name[0] != '.' || mark == std::string::npos ||
            name.size() - mark != 11) {
            continue;
        }
        std::error_code ec;
        const auto stamp = fs::last_write_time(root / rel, ec);
        // A file whose time cannot be read, perhaps because its writer has just renamed it, is
        // left alone.
        if (!ec && stamp < cutoff) RemoveConfined(root, rel);
    }
}

}  // namespace

DesktopFiles::DesktopFiles(FileLocations locations) {
    // Made absolute so that a later change of working directory does not move the root. This must
    // be set before the cache directory, which may be derived from it.
    data_dir_ = locations.data_dir.empty() ? DefaultDataDir() : fs::absolute(locations.data_dir);
    if (!locations.cache_dir.empty()) {
        cache_dir_ = fs::absolute(locations.cache_dir);
    } else if (!locations.data_dir.empty()) {
        cache_dir_ = data_dir_ / "cache";
    } else {
        cache_dir_ = DefaultCacheDir();
    }
    content_dir_ =
        locations.content_dir.empty() ? DefaultContentDir() : fs::absolute(locations.content_dir);
    MakeDir(data_dir_);
    MakeDir(cache_dir_);
    RemoveStaleTemporaries(data_dir_);
    RemoveStaleTemporaries(cache_dir_);
}

fs::path DesktopFiles::DefaultDataDir() {
    return XdgDir("XDG_DATA_HOME", ".local/share");
}
fs::path DesktopFiles::DefaultCacheDir() {
    return XdgDir("XDG_CACHE_HOME", ".cache");
}
fs::path DesktopFiles::DefaultContentDir() {
    return fs::path(GLIMMORA_CONTENT_DIR) / "builtin";
}

const fs::path& DesktopFiles::Root(Area area) const {
    return area == Area::kData ? data_dir_ : cache_dir_;
}

// The first element refers to a member of this object, so it must not outlive it; the name is a
// copy. With data in /d and cache in /d/cache, the cache name "a/b" becomes /d and "cache/a/b".
std::pair<const fs::path&, std::string> DesktopFiles::WriteRoot(Area area,
                                                                std::string_view name) const {
    // A cache inside the data directory is written from the data directory down, so the
    // cache folder itself is held to the no-link rule too.
    if (area == Area::kCache && cache_dir_.parent_path() == data_dir_ && IsSafeRelativeName(name))
        return {data_dir_, cache_dir_.filename().string() + "/" + std::string(name)};
    // An unsafe name goes on without the cache prefix: "../x" would otherwise become "cache/../x",
    // which lies inside the data directory.
    return {Root(area), std::string(name)};
}

std::optional<fs::path> DesktopFiles::PathOf(Area area, std::string_view name) const {
    return ConfinedPath(Root(area), name);
}

std::optional<Bytes> DesktopFiles::ReadFile(Area area, std::string_view name) const {
    auto path = PathOf(area, name);
    if (!path) return std::nullopt;
    std::string why;
    auto bytes = ReadOutsideFile(*path, kMaxOutsideFileBytes, &why);
    std::error_code ec;
    // A missing file is an ordinary answer and stays silent; the warning is for one that exists
    // but cannot be read.
    if (!bytes && fs::exists(*path, ec))
        Log().warn("Files: cannot read {}: {}", Excerpt(path->string(), 300), why);
    return bytes;
}

bool DesktopFiles::WriteFile(Area area, std::string_view name, std::span<const uint8_t> bytes) {
    const auto [root, confined] = WriteRoot(area, name);
    return WriteConfined(root, confined, bytes);
}

bool DesktopFiles::FileExists(Area area, std::string_view name) const {
    auto path = PathOf(area, name);
    std::error_code ec;
    // Directories do not count as files, and a file system error reads as false instead of
    // throwing.
    return path && fs::is_regular_file(*path, ec);
}

bool DesktopFiles::RemoveFile(Area area, std::string_view name) {
    // Lets a missing file return false without the warning below.
    if (!FileExists(area, name)) return false;
    const auto [root, confined] = WriteRoot(area, name);
    std::string why;
    if (RemoveConfined(root, confined, &why)) return true;
    Log().warn("Files: cannot remove {}: {}", Excerpt(name), why);
    return false;
}

std::optional<Bytes> DesktopFiles::ReadBuiltin(std::string_view name) const {
    std::string why;
    const std::optional<fs::path> path = FindBuiltin(content_dir_, name, &why);
    if (!path) {
        // An empty reason means the content was simply not found, which is not logged; a reason
        // means the name was refused.
        if (!why.empty())
            Log().warn("Files: refused the content file \"{}\": {}", Excerpt(name), why);
        return std::nullopt;
    }
    auto bytes = ReadOutsideFile(*path, kMaxOutsideFileBytes, &why);
    if (!bytes) Log().warn("Files: cannot read the content file {}: {}", Excerpt(name), why);
    return bytes;
}

}  // namespace plat
