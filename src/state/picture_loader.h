#pragma once
// Pictures of items, topics and events: from the built-in content, the cache or the picture
// server (then cached once they decode), and the silhouettes made from them. The content
// loader's picture calls are these.
#include <functional>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/http_client.h"
#include "state/picture.h"
#include "state/records/item.h"
#include "state/services.h"

namespace glim {

class PictureLoader {
  public:
    using UrlOf = std::function<std::string(const std::string& dataFile)>;

    // Requests go into `requests` (their owner's set); `urlOf` names a picture's server address.
    PictureLoader(const Services& services, plat::HttpRequestSet& requests, UrlOf urlOf)
        : services_(services), requests_(requests), urlOf_(std::move(urlOf)) {}

    // A sprite of the whole picture, pivot at the centre. inLocal 1: built-in first; then the
    // cache, then the server. Calls back with nullptr when no source has it.
    void LoadSprite(const std::string& dataFile, int inLocal, std::function<void(Picture)> callback,
                    float pixelsPerUnit);
    // The item's picture and, unless it has none, its front picture (100 pixels per unit);
    // calls back once each has arrived or been reported missing.
    void LoadItem(const Item& item, std::function<void(Picture image, Picture thumbTop)> callback);
    // Downloads one picture and caches it; a name that would leave the cache is refused
    // (logged, nothing requested or written) and reported as nothing.
    void DownloadAndCache(const std::string& dataFile,
                          std::function<void(std::optional<plat::Bytes>)> callback);
    // A silhouette: every pixel with alpha above 0.002 becomes opaque black.
    static Picture Silhouette(const Picture& sprite);

  private:
    void Download(const std::string& dataFile,
                  std::function<void(std::optional<plat::Bytes>)> done);
    void LoadBytes(const std::string& dataFile, int inLocal,
                   std::function<void(std::optional<plat::Bytes>)> done);

    const Services& services_;
    plat::HttpRequestSet& requests_;
    UrlOf urlOf_;
};

}  // namespace glim
