#pragma once
// A UI label: the text and how it should look. The renderer rasterises it (DejaVu) inside the
// node's rect and caches the result by renderKey().
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/geometry.h"

namespace eng {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Component {
  public:
    Text();
    std::string Describe() const override { return "Text \"" + text_ + "\""; }

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    // Sizes are kept within 1..kMaxFontSize reference pixels (a whole screen's height of text).
    static constexpr int kMaxFontSize = 1334;
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool bold() const { return bold_; }
    void SetBold(bool b);
    TextAlign alignment() const { return align_; }
    void SetAlignment(TextAlign a);
    // Shrink the font (down to minSize) until the text fits the rect.
    bool bestFit() const { return bestFit_; }
    int bestFitMinSize() const { return minSize_; }
    void SetBestFit(bool on, int minSize = 10);
    // Wrap lines at the rect width.
    bool wrap() const { return wrap_; }
    void SetWrap(bool on);
    // The font file name under the font directory ("DejaVuSans.ttf" by default).
    const std::string& font() const { return font_; }
    void SetFont(std::string file);

    Color color;
    // Labels let presses through to what they sit on unless asked to catch them.
    bool raycastTarget = false;

    // Changes whenever anything affecting the picture of the text changes (not colour: tinted).
    uint64_t renderKey() const { return key_; }

  private:
    void Dirty();
    std::string text_;
    std::string font_ = "DejaVuSans.ttf";
    int fontSize_ = 28;
    int minSize_ = 10;
    TextAlign align_ = TextAlign::MiddleCenter;
    bool bold_ = false;
    bool bestFit_ = false;
    bool wrap_ = true;
    uint64_t key_ = 0;
};

}  // namespace eng
