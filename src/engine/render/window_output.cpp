/*
 * Opens the game's window with its renderer and shows finished frames on it. The constructor goes
 * through video subsystem, window and renderer in that order and stops at the first failure, which
 * leaves the later pointers null. Presenting, the size queries and the full screen switch test
 * those pointers and do nothing, or give zero, without them. Event positions go from window points
 * to drawable pixels, then through Box() to the canvas.
 */
#include "engine/render/window_output.h"

#include "platform/log.h"

namespace eng {

WindowOutput::WindowOutput(const char* title, int width, int height) {
    // Kept so that the destructor gives back the subsystem only if this object got it; SDL counts
    // these calls.
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video_) {
        plat::Log().error("window: no video: {}", SDL_GetError());
        return;
    }
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        plat::Log().error("window: cannot open: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 150, 267);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        plat::Log().info("window: no accelerated renderer ({}), using software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) plat::Log().error("window: no renderer: {}", SDL_GetError());
}

WindowOutput::~WindowOutput() {
    // Reverse order of creation: the renderer draws to the window, and both need video running.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Point WindowOutput::PixelSize() const {
    SDL_Point size{0, 0};
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

SDL_FPoint WindowOutput::EventToCanvas(float x, float y) const {
    // Events come in window points; the drawable may have more pixels than points (HiDPI).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const SDL_Point px = PixelSize();
    // A window 400 points wide with 800 pixels gives sx = 2, so x = 100 becomes pixel 200. The
    // test on ww avoids dividing by zero.
    const float sx = ww > 0 ? static_cast<float>(px.x) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(px.y) / wh : 1.0f;
    return Box().ToCanvas(x * sx, y * sy);
}

void WindowOutput::Present() {
    if (!renderer_) return;
    SDL_RenderPresent(renderer_);
    ++frames_;
}

void WindowOutput::ToggleFullscreen() {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        plat::Log().warn("window: full screen refused: {}", SDL_GetError());
}

bool WindowOutput::IsFullscreen() const {
    // SDL's desktop flag contains the bit of plain SDL_WINDOW_FULLSCREEN, so either kind of full
    // screen counts.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

SDL_Point WindowOutput::Size() const {
    SDL_Point size{0, 0};
    if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

}  // namespace eng
