/*
 * Finds picture bytes in the built-in content, the cache or the server, in that order, and turns
 * them into sprites. LoadItem fans out into LoadSprite, which vets the name, has LoadBytes pick a
 * source and decodes the result; Download is the last resort and also serves DownloadAndCache.
 * Results travel only through callbacks, which run before the call returns when the source is
 * local or the name is refused. Pending callbacks capture the loader itself, so it has to outlive
 * the requests it adds to the owner's set.
 */
#include "state/picture_loader.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/sprite.h"
#include "platform/confined_path.h"
#include "platform/log.h"

namespace glim {

namespace {

// A picture name comes from server data: one that could leave the cache is refused with one
// line before any file is looked at or any request made.
bool Refused(const std::string& dataFile) {
    if (plat::IsSafeRelativeName(dataFile)) return false;
    plat::Log().warn("Refused picture name from the server: \"{}\"", plat::Excerpt(dataFile));
    return true;
}

}  // namespace

// Takes the first source that yields bytes; an empty file counts as absent and the search moves
// on. The name is not vetted on the local reads here, so callers must have done it first, as
// LoadSprite does.
void PictureLoader::LoadBytes(const std::string& dataFile, int inLocal,
                              std::function<void(std::optional<plat::Bytes>)> done) {
    if (services_.files == nullptr) {
        done(std::nullopt);
        return;
    }
    if (inLocal == 1) {
        if (auto builtin = services_.files->ReadBuiltin(dataFile); builtin && !builtin->empty()) {
            done(std::move(builtin));
            return;
        }
    }
    if (auto cached = services_.files->ReadBytes(dataFile); cached && !cached->empty()) {
        done(std::move(cached));
        return;
    }
    Download(dataFile, std::move(done));
}

void PictureLoader::LoadSprite(const std::string& dataFile, int inLocal,
                               std::function<void(Picture)> callback, float pixelsPerUnit) {
    if (Refused(dataFile)) {
        callback(nullptr);
        return;
    }
    // Settled before loading because the callback receives bytes without their origin. It is false
    // without a file service, which also keeps the cache write below from using a null pointer.
    const bool fromServerOnly = [&] {
        if (services_.files == nullptr) return false;
        if (inLocal == 1) {
            auto builtin = services_.files->ReadBuiltin(dataFile);
            if (builtin && !builtin->empty()) return false;
        }
        return !services_.files->Exists(dataFile);
    }();
    LoadBytes(dataFile, inLocal,
              [this, dataFile, callback, pixelsPerUnit,
               fromServerOnly](std::optional<plat::Bytes> bytes) {
                  Picture picture;
                  // The picture stays null both when no source had bytes and when the bytes do not
                  // decode, so one branch below reports either case.
                  if (bytes) {
                      picture = eng::Sprite::FromMemory(*bytes, {0.5f, 0.5f}, pixelsPerUnit);
                  }
                  if (picture) {
                      picture->SetName(dataFile);
                      // Only a picture that decodes is kept in the cache.
                      if (fromServerOnly) services_.files->WriteBytes(dataFile, *bytes);
                  } else {
                      plat::Log().debug("Picture {} is missing", dataFile);
                  }
                  callback(std::move(picture));
              });
}

// Loads up to two pictures side by side and reports them together. A missing one arrives as
// nullptr and still counts, so a failure does not hold back the callback.
void PictureLoader::LoadItem(const Item& item, std::function<void(Picture, Picture)> callback) {
    struct Loads {
        Picture image, thumbTop;
        int waiting = 0;
        std::function<void(Picture, Picture)> callback;
    };
    auto loads = std::make_shared<Loads>();
    loads->callback = std::move(callback);
    // These two paths are treated like an empty name: the item then has no front picture to load.
    const bool wantsThumb = !item.thumb_top.empty() &&
                            item.thumb_top != "uploads/item/item_head.png.bytes" &&
                            item.thumb_top != "uploads/item/black.png.bytes.bytes";
    const bool wantsImage = !item.image.empty();
    // The total is fixed before any load starts, since LoadSprite may call back at once. With both
    // pictures wanted it goes 2, 1, 0; counting up per load instead would reach 0 after a cached
    // first picture and report too early.
    loads->waiting = (wantsImage ? 1 : 0) + (wantsThumb ? 1 : 0);
    if (loads->waiting == 0) {
        loads->callback(nullptr, nullptr);
        return;
    }
    // Each picture lands in its slot; the callback runs once the last one has.
    const auto load = [this, &item, loads](const std::string& name, Picture Loads::*slot) {
        // The item is borrowed only while LoadItem runs; the inner callback shares ownership of
        // the slots instead, so they survive until a late download lands.
        LoadSprite(
            name, item.in_local,
            [loads, slot](Picture p) {
                (*loads).*slot = std::move(p);
                if (--loads->waiting == 0) loads->callback(loads->image, loads->thumbTop);
            },
            100.0f);
    };
    if (wantsImage) load(item.image, &Loads::image);
    if (wantsThumb) load(item.thumb_top, &Loads::thumbTop);
}

// Fetches without storing: whether the bytes belong in the cache is left to the caller.
void PictureLoader::Download(const std::string& dataFile,
                             std::function<void(std::optional<plat::Bytes>)> done) {
    if (services_.files == nullptr || Refused(dataFile)) {
        done(std::nullopt);
        return;
    }
    if (services_.http == nullptr) {
        done(std::nullopt);
        return;
    }
    const std::string url = urlOf_(dataFile);
    requests_.Add(services_.http->GetBytes(url, [url, done](const plat::HttpResponse& response) {
        if (!response.ok) {
            plat::Log().warn("Download of {} failed: {}", url, response.error_text);
            done(std::nullopt);
            return;
        }
        done(response.bytes);
    }));
}

void PictureLoader::DownloadAndCache(const std::string& dataFile,
                                     std::function<void(std::optional<plat::Bytes>)> callback) {
    if (Refused(dataFile)) {
        callback(std::nullopt);
        return;
    }
    Download(dataFile, [this, dataFile, callback](std::optional<plat::Bytes> bytes) {
        // Bytes can only be present here if Download found a file service, so the pointer needs no
        // check. A failed write is just logged and the caller still gets the picture.
        if (bytes && !services_.files->WriteBytes(dataFile, *bytes)) {
            plat::Log().warn("Could not cache {}", dataFile);
        }
        callback(std::move(bytes));
    });
}

Picture PictureLoader::Silhouette(const Picture& sprite) {
    if (!sprite) return nullptr;
    const int w = sprite->width();
    const int h = sprite->height();
    // Works on a copy, four bytes per pixel (a 2 x 3 picture has 24), so the shared source sprite
    // stays unchanged.
    std::vector<uint8_t> rgba(sprite->pixels(), sprite->pixels() + size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Alpha above 0.002 of full: any stored alpha of at least 1/255.
        if (rgba[i + 3] / 255.0f > 0.002f) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            rgba[i + 3] = 255;
        }
    }
    return std::make_shared<eng::Sprite>(w, h, std::move(rgba), eng::Vec2{0.5f, 0.5f}, 100.0f);
}

}  // namespace glim
