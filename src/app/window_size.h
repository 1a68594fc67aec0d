#pragma once
// The window's size at start: --scale over --width / --height over the size the window had
// when it was last closed, else the default. The last size is kept in the preferences.
#include <cmath>

#include "app/app_options.h"
#include "engine/screen.h"
#include "platform/preferences.h"

namespace app {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

inline constexpr WindowSize kDefaultWindowSize{420, 747};
inline constexpr const char* kWindowWidthKey = "WINDOW_WIDTH";
inline constexpr const char* kWindowHeightKey = "WINDOW_HEIGHT";

// What the command line and the window's minimum allow.
inline bool WindowSizeFits(WindowSize s) {
    constexpr int kMinSide = 150, kMaxSide = 8192;
    return s.width >= kMinSide && s.width <= kMaxSide && s.height >= kMinSide &&
           s.height <= kMaxSide;
}

inline WindowSize StartWindowSize(const AppOptions& options, const plat::Preferences* prefs) {
    if (options.scale) {
        return {static_cast<int>(std::lround(eng::Screen::kWidth * *options.scale)),
                static_cast<int>(std::lround(eng::Screen::kHeight * *options.scale))};
    }
    WindowSize remembered = kDefaultWindowSize;
    if (prefs != nullptr) {
        const WindowSize stored{prefs->GetInt(kWindowWidthKey, 0),
                                prefs->GetInt(kWindowHeightKey, 0)};
        if (WindowSizeFits(stored)) remembered = stored;
    }
    return {options.width.value_or(remembered.width), options.height.value_or(remembered.height)};
}

// Kept for the next start; a size no window can have is not kept.
inline void RememberWindowSize(plat::Preferences* prefs, WindowSize size) {
    if (prefs == nullptr || !WindowSizeFits(size)) return;
    prefs->SetInt(kWindowWidthKey, size.width);
    prefs->SetInt(kWindowHeightKey, size.height);
}

}  // namespace app
