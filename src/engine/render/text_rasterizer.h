#pragma once
// Text drawn with SDL_ttf in DejaVu Sans (regular and bold); each distinct text, size, colour,
// weight and wrap width is rasterised once and kept while it is drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace eng {

class TextRasterizer {
  public:
    enum class LineAlign { Left, Center, Right };
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0;  // output pixels
        int height = 0;
    };

    // `font_dir` holds the font files (DejaVuSans.ttf, DejaVuSans-Bold.ttf, ...).
    TextRasterizer(SDL_Renderer* renderer, std::string font_dir);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // `pixel_size` is the font size in output pixels; `wrap_pixels` 0 breaks lines only at
    // '\n'. `font` is a file name in the font directory; bold picks its bold face.
    Image Get(const std::string& text, int pixel_size, bool bold, SDL_Color color,
              int wrap_pixels = 0, LineAlign align = LineAlign::Left,
              const std::string& font = "DejaVuSans.ttf");
    void EndFrame();
    // Times a text was rasterised since creation.
    uint64_t Rasterised() const { return rasterised_; }

  private:
    TTF_Font* Font(const std::string& file, int pixel_size);

    struct Key {
        std::string text;
        std::string font;
        int size;
        bool bold;
        uint32_t color;
        int wrap;
        LineAlign align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Image image;
        uint64_t last_frame = 0;
    };

    SDL_Renderer* renderer_;
    std::string font_dir_;
    bool ttf_ready_ = false;
    bool font_missing_logged_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t frame_ = 0;
    uint64_t rasterised_ = 0;
};

}  // namespace eng
