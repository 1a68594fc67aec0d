/*
 * Takes a picture of the current scene, cuts it to a band of rows and encodes it as PNG in memory.
 * Each step hands on a plain RgbPicture, so cutting and encoding need no renderer. The encoder
 * writes through a custom SDL stream whose callbacks append to a byte vector owned by EncodePng.
 */
#include "engine/render/screen_picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "engine/render/scene_renderer.h"
#include "platform/log.h"

namespace eng {

RgbPicture KeepRows(const RgbPicture& picture, int top, int height) {
    RgbPicture out;
    // Both ends are clamped to the picture: from 100 rows, top 90 and height 30 keep rows 90 to
    // 99, and a top beyond the end gives an empty picture.
    const int first = std::clamp(top, 0, std::max(picture.height, 0));
    const int last = std::clamp(first + std::max(height, 0), first, std::max(picture.height, 0));
    out.width = picture.width;
    out.height = last - first;
    const size_t row = static_cast<size_t>(std::max(picture.width, 0)) * 3;
    out.pixels.assign(picture.pixels.begin() + static_cast<std::ptrdiff_t>(first * row),
                      picture.pixels.begin() + static_cast<std::ptrdiff_t>(last * row));
    return out;
}

namespace {

// An SDL stream writing into a growing byte vector.
struct VectorStream {
    std::vector<uint8_t>* bytes;
    size_t at = 0;
};

size_t VectorWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* stream = static_cast<VectorStream*>(ops->hidden.unknown.data1);
    const size_t n = size * count;
    // Grows only when the write passes the end; after a seek back, existing bytes are overwritten
    // in place.
    if (stream->at + n > stream->bytes->size()) stream->bytes->resize(stream->at + n);
    std::memcpy(stream->bytes->data() + stream->at, data, n);
    stream->at += n;
    return count;
}

size_t VectorRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

Sint64 VectorSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto* stream = static_cast<VectorStream*>(ops->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(stream->at)
                                                : static_cast<Sint64>(stream->bytes->size());
    if (base + offset < 0) return -1;
    // The position may lie past the end; the next write then fills the gap with zero bytes.
    stream->at = static_cast<size_t>(base + offset);
    return base + offset;
}

Sint64 VectorSize(SDL_RWops* ops) {
    return static_cast<Sint64>(
        static_cast<VectorStream*>(ops->hidden.unknown.data1)->bytes->size());
}

int VectorClose(SDL_RWops* ops) {
    // Frees only the stream object; the VectorStream and its bytes belong to EncodePng.
    SDL_FreeRW(ops);
    return 0;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbPicture& picture) {
    std::vector<uint8_t> png;
    if (picture.Empty() ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * 3) {
        return png;
    }
    // The surface borrows the picture's pixels without copying, and freeing it leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.pixels.data()), picture.width, picture.height, 24,
        picture.width * 3, SDL_PIXELFORMAT_RGB24);
    SDL_RWops* out = surface != nullptr ? SDL_AllocRW() : nullptr;
    VectorStream stream{&png};
    bool ok = false;
    if (out != nullptr) {
        out->type = SDL_RWOPS_UNKNOWN;
        out->hidden.unknown.data1 = &stream;
        out->write = VectorWrite;
        out->seek = VectorSeek;
        out->size = VectorSize;
        out->read = VectorRead;
        out->close = VectorClose;
        // The final 1 makes SDL_image close the stream, which frees `out`, so it must not be
        // touched afterwards.
        ok = IMG_SavePNG_RW(surface, out, 1) == 0;
    }
    if (!ok) {
        if (surface != nullptr) plat::Log().error("picture: cannot encode PNG: {}", SDL_GetError());
        // A failed encode may have written part of the file already.
        png.clear();
    }
    if (surface != nullptr) SDL_FreeSurface(surface);
    return png;
}

std::optional<RgbPicture> RendererPicture::Take() {
    return renderer_.Picture(engine_.Roots());
}

}  // namespace eng
