#include "engine/sprite_cache.h"

#include <filesystem>

#include "platform/log.h"

namespace eng {

namespace fs = std::filesystem;

SpriteCache::SpriteCache(std::string rootDir) : root_(std::move(rootDir)) {}

std::string SpriteCache::Resolve(std::string_view relativePath) const {
    if (relativePath.empty()) return {};
    fs::path rel = fs::path(std::string(relativePath)).lexically_normal();
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return {};
    auto first = rel.begin();
    if (first != rel.end() && (*first == ".." || *first == ".")) return {};
    for (auto& part : rel)
        if (part == "..") return {};
    return (fs::path(root_) / rel).string();
}

bool SpriteCache::Exists(std::string_view relativePath) const {
    std::string full = Resolve(relativePath);
    std::error_code ec;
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
        if (!quiet) plat::Log().warn("Picture path outside the content directory: {}", key);
    } else if (Exists(relativePath)) {
        s = quiet ? Sprite::FromFileQuiet(full, nullptr) : Sprite::FromFile(full);
    } else if (!quiet) {
        plat::Log().warn("Picture missing: {}", key);
    }
    if (!s) {
        failed_[key] = true;
        return nullptr;
    }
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
