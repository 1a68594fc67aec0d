#pragma once
// Pictures by path relative to a content directory, decoded once and shared.
// Paths are confined to the directory: ".." or absolute paths, and links that lead out of it,
// are refused.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sprite.h"

namespace eng {

class SpriteCache {
  public:
    explicit SpriteCache(std::string rootDir = GLIMMORA_CONTENT_DIR);

    // nullptr when missing or undecodable (logs one line the first time).
    SpritePtr Get(std::string_view relativePath);
    // The same without logging (callers that report the failure themselves).
    SpritePtr TryGet(std::string_view relativePath);
    bool Exists(std::string_view relativePath) const;
    // Full path for a relative one; empty when it would leave the directory.
    std::string Resolve(std::string_view relativePath) const;
    void Clear();
    const std::string& root() const { return root_; }
    // Another content directory (--content-dir); forgets what was loaded from the old one.
    void SetRoot(std::string rootDir);

    // The cache the layout loader, the platform panels and game code share; the app roots it at
    // the content directory of the run.
    static SpriteCache& Default();

  private:
    SpritePtr Load(std::string_view relativePath, bool quiet);
    std::string root_;
    std::unordered_map<std::string, SpritePtr> cache_;
    std::unordered_map<std::string, bool> failed_;
};

}  // namespace eng
