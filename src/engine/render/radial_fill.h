#pragma once
// Radial fills (timers, progress rings): the picture cut to a clockwise sweep on the CPU, kept
// as a texture until the picture or the amount changes.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/rgba_view.h"

namespace eng {

class RadialFill {
  public:
    explicit RadialFill(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RadialFill();
    RadialFill(const RadialFill&) = delete;
    RadialFill& operator=(const RadialFill&) = delete;

    // Pixels kept inside the sweep of `amount` (0..1) of a full turn, clockwise from the top
    // (origin 0), right (1), bottom (2) or left (3).
    static std::vector<uint8_t> Cut(const RgbaView& pixels, float amount, int origin);

    SDL_Texture* Get(const void* owner, const void* picture, uint64_t version,
                     const RgbaView& pixels, float amount, int origin);
    void EndFrame();

  private:
    struct Entry {
        const void* picture = nullptr;
        uint64_t version = 0;
        int amount = -1;  // thousandths
        int origin = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t last_frame = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const void*, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace eng
