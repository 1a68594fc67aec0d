/*
 * Loads sprites by relative path under a root directory and shares one instance per path. Get and
 * TryGet both go through Load, which looks in the loaded and failed maps before touching the disk.
 * Both maps hold until Clear or SetRoot empties them, so a file added or changed later is not
 * noticed before then.
 */
#include "engine/sprite_cache.h"

#include <filesystem>

#include "platform/confined_path.h"
#include "platform/log.h"

namespace eng {

namespace fs = std::filesystem;

SpriteCache::SpriteCache(std::string rootDir) : root_(std::move(rootDir)) {}

std::string SpriteCache::Resolve(std::string_view relativePath) const {
    // The content directory's one rule: plain relative names, and no link leading out of it.
    auto path = plat::ResolveConfined(root_, relativePath);
    return path ? path->string() : std::string();
}

void SpriteCache::SetRoot(std::string rootDir) {
    root_ = std::move(rootDir);
    // Keys are relative to the root, so entries from the old one would answer for the wrong files.
    Clear();
}

bool SpriteCache::Exists(std::string_view relativePath) const {
    std::string full = Resolve(relativePath);
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing.
    return !full.empty() && fs::is_regular_file(full, ec);
}

SpritePtr SpriteCache::Get(std::string_view relativePath) {
    return Load(relativePath, false);
}

SpritePtr SpriteCache::TryGet(std::string_view relativePath) {
    return Load(relativePath, true);
}

SpritePtr SpriteCache::Load(std::string_view relativePath, bool quiet) {
    std::string key(relativePath);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (failed_.count(key)) return nullptr;
    std::string full = Resolve(relativePath);
    SpritePtr s;
    if (full.empty()) {
        if (!quiet)
            plat::Log().warn("Picture path outside the content directory: {}", plat::Excerpt(key));
    } else if (Exists(relativePath)) {
        s = quiet ? Sprite::FromFileQuiet(full, nullptr) : Sprite::FromFile(full);
    } else if (!quiet) {
        plat::Log().warn("Picture missing: {}", plat::Excerpt(key));
    }
    if (!s) {
        // Failures from quiet loads are recorded too, so a later Get of the same path returns
        // nullptr without a log line.
        failed_[key] = true;
        return nullptr;
    }
    // Replaces the full path set while decoding with the relative one.
    s->SetName(key);
    cache_[key] = s;
    return s;
}

void SpriteCache::Clear() {
    cache_.clear();
    failed_.clear();
}

SpriteCache& SpriteCache::Default() {
    static SpriteCache cache;
    return cache;
}

}  // namespace eng
