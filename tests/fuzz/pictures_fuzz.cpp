// A picture as the game server sends it: decoded only when it is a PNG of a size the game can
// hold, and then exactly that size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/sprite.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const auto sprite = eng::Sprite::FromMemory(std::span<const uint8_t>(data, size));
    if (sprite && (sprite->width() > 8192 || sprite->height() > 8192 ||
                   int64_t{sprite->width()} * sprite->height() > 4096 * 4096)) {
        fuzz::Finding("a picture larger than the game holds was decoded");
    }
    return 0;
}
