#pragma once
// The game's window: resizable, HiDPI aware, the canvas letterboxed inside it.
#include "engine/render/render_output.h"

namespace eng {

class WindowOutput : public RenderOutput {
  public:
    // Opens a window of `width` x `height` points; check Ok() afterwards.
    WindowOutput(const char* title, int width, int height);
    ~WindowOutput() override;
    WindowOutput(const WindowOutput&) = delete;
    WindowOutput& operator=(const WindowOutput&) = delete;

    SDL_Renderer* Renderer() const override { return renderer_; }
    SDL_Point PixelSize() const override;
    SDL_FPoint EventToCanvas(float x, float y) const override;
    void Present() override;
    SDL_Window* Window() const { return window_; }
    // Full screen on the window's display and back (F11).
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // The window's size in points.
    SDL_Point Size() const;

  private:
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
