#pragma once
// The null-driver output: SDL's offscreen video driver and the software renderer drawing into
// memory, as fast as the machine allows. Screenshots come from here.
#include "engine/render/render_output.h"

namespace eng {

class HeadlessOutput : public RenderOutput {
  public:
    // An offscreen surface of `width` x `height` pixels (the canvas size by default).
    explicit HeadlessOutput(int width = 750, int height = 1334);
    ~HeadlessOutput() override;
    HeadlessOutput(const HeadlessOutput&) = delete;
    HeadlessOutput& operator=(const HeadlessOutput&) = delete;

    SDL_Renderer* Renderer() const override { return renderer_; }
    SDL_Point PixelSize() const override { return {width_, height_}; }
    void Present() override;

  private:
    int width_, height_;
    bool video_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
