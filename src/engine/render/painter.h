#pragma once
// Puts quads on an output through its letterbox, in the order given.
#include <span>

#include "engine/render/quad.h"
#include "engine/render/render_output.h"

namespace eng {

class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Draw(const Letterbox& box, std::span<const Quad> items);
    void Draw(const Letterbox& box, const Quad& item);

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;  // stretched for solid quads
};

}  // namespace eng
