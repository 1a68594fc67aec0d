#pragma once
// A picture in memory: straight RGBA pixels (4 bytes per pixel, row-major, top row first),
// a pivot and pixels per unit. id and version let the renderer cache textures and
// composited masks: a new sprite gets a new id; changing pixels bumps the version.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace eng {

class Sprite {
  public:
    // Nine-slice borders in pixels (left, bottom, right, top).
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool Empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    };

    Sprite(int width, int height, std::vector<uint8_t> rgba, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);

    // Decoded with SDL_image: PNGs only, at most 8192 pixels a side and 4096 x 4096 in all
    // (checked in the header before decoding). nullptr and one log line on failure.
    static std::shared_ptr<Sprite> FromFile(const std::string& path, Vec2 pivot = {0.5f, 0.5f},
                                            float pixelsPerUnit = 100.0f);
    // The same without logging; the reason goes to `error`.
    static std::shared_ptr<Sprite> FromFileQuiet(const std::string& path, std::string* error);
    static std::shared_ptr<Sprite> FromMemory(std::span<const uint8_t> bytes,
                                              Vec2 pivot = {0.5f, 0.5f},
                                              float pixelsPerUnit = 100.0f);
    // Empty when `bytes` are a picture the game decodes (a PNG whose header gives a size it can
    // hold and whose chunks all lie inside the bytes), else why not ("not a PNG", ...).
    static std::string Refusal(std::span<const uint8_t> bytes);
    // A single-colour picture (placeholders, tests).
    static std::shared_ptr<Sprite> Solid(int width, int height, Color color);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* pixels() const { return rgba_.data(); }
    // Writable pixels; call Touch() after changing them.
    uint8_t* mutablePixels() { return rgba_.data(); }
    void Touch() { ++version_; }
    // RGBA of one pixel, (0,0) top-left.
    Color PixelAt(int x, int y) const;

    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) {
        pivot_ = p;
        ++version_;
    }
    float pixelsPerUnit() const { return ppu_; }
    Border border() const { return border_; }
    void SetBorder(Border b) { border_ = b; }
    // Size in world units.
    Vec2 UnitSize() const { return {width_ / ppu_, height_ / ppu_}; }

    // Where it came from ("" for pictures made at run time).
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

  private:
    static std::shared_ptr<Sprite> Decode(const std::string& path, Vec2 pivot, float ppu,
                                          std::string* error);
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    Vec2 pivot_;
    float ppu_;
    Border border_;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
