#pragma once
// A picture of the screen for the game to keep (a shared look, a saved photo): the canvas as
// it would be drawn now, read back in RGB, cut and encoded as PNG in memory.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace eng {

class Engine;
class Node;
class SceneRenderer;

// Tightly packed 8-bit RGB, row-major, top row first.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
};

// Rows [top, top + height) of `picture`, clamped to it.
RgbPicture KeepRows(const RgbPicture& picture, int top, int height);
// PNG bytes of `picture`; empty when it cannot be encoded.
std::vector<uint8_t> EncodePng(const RgbPicture& picture);

class ScreenPicture {
  public:
    virtual ~ScreenPicture() = default;
    // The screen as drawn now, in canvas pixels; nothing when it cannot be read.
    virtual std::optional<RgbPicture> Take() = 0;
};

// Draws the engine's trees with the game's own renderer, without showing the frame.
class RendererPicture : public ScreenPicture {
  public:
    RendererPicture(SceneRenderer& renderer, Engine& engine)
        : renderer_(renderer), engine_(engine) {}
    std::optional<RgbPicture> Take() override;

  private:
    SceneRenderer& renderer_;
    Engine& engine_;
};

}  // namespace eng
