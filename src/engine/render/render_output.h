#pragma once
// Where frames go: a window on screen or an offscreen surface. Both give the same SDL renderer
// interface, so one draw path serves the game and the headless runner alike.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/render/letterbox.h"

namespace eng {

class RenderOutput {
  public:
    virtual ~RenderOutput() = default;

    // The renderer to draw with; null if the output could not be created.
    virtual SDL_Renderer* Renderer() const = 0;
    // Size of the drawable area in pixels (HiDPI aware).
    virtual SDL_Point PixelSize() const = 0;
    // Pointer event coordinates (window points) to canvas units.
    virtual SDL_FPoint EventToCanvas(float x, float y) const;
    // Shows the finished frame.
    virtual void Present() = 0;

    bool Ok() const { return Renderer() != nullptr; }
    Letterbox Box() const;
    // Clears the bars and the canvas, and clips drawing to the canvas.
    void BeginFrame(SDL_Color background);
    // Writes what was last drawn as a PNG; false (with one log line) if it cannot.
    bool SavePng(const std::string& path) const;
    uint64_t FramesPresented() const { return frames_; }

  protected:
    uint64_t frames_ = 0;
};

}  // namespace eng
