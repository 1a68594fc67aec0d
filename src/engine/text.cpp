/*
 * Setters for a text label that give it a new render key when its look changes. Each compares with
 * the stored value first, so setting the same value every frame keeps the cached picture.
 */
#include "engine/text.h"

#include <algorithm>

namespace eng {
namespace {
// One counter serves all labels, so two labels do not draw the same key.
uint64_t g_nextKey = 0;
}  // namespace

Text::Text() : Component(ComponentKind::Text), key_(++g_nextKey) {}

void Text::Dirty() {
    key_ = ++g_nextKey;
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Dirty();
}

void Text::SetFontSize(int size) {
    // Clamped before comparing, so an oversized request repeated at the maximum changes nothing.
    size = std::clamp(size, 1, kMaxFontSize);
    if (size == fontSize_) return;
    fontSize_ = size;
    Dirty();
}

void Text::SetBold(bool b) {
    if (b == bold_) return;
    bold_ = b;
    Dirty();
}

void Text::SetAlignment(TextAlign a) {
    if (a == align_) return;
    align_ = a;
    Dirty();
}

void Text::SetBestFit(bool on, int minSize) {
    if (on == bestFit_ && minSize == minSize_) return;
    bestFit_ = on;
    minSize_ = std::clamp(minSize, 1, kMaxFontSize);
    Dirty();
}

void Text::SetWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    Dirty();
}

void Text::SetFont(std::string file) {
    if (file == font_) return;
    font_ = std::move(file);
    Dirty();
}

}  // namespace eng
