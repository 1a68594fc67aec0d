/*
 * Holds the safe-area insets as two values shared by the whole program; negative insets are stored
 * as zero.
 */
#include "engine/screen.h"

#include <algorithm>

namespace eng {
namespace {
float g_top = 0.0f;
float g_bottom = 0.0f;
}  // namespace

void Screen::SetSafeInsets(float top, float bottom) {
    g_top = std::max(0.0f, top);
    g_bottom = std::max(0.0f, bottom);
}
float Screen::TopInset() {
    return g_top;
}
float Screen::BottomInset() {
    return g_bottom;
}

}  // namespace eng
