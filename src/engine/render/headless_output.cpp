/*
 * Sets up a software renderer over a memory surface and counts the frames presented through it;
 * without a renderer, presenting does nothing.
 */
#include "engine/render/headless_output.h"

#include "platform/log.h"

namespace eng {

HeadlessOutput::HeadlessOutput(int width, int height) : width_(width), height_(height) {
    // Headless never opens a window, whatever the environment says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Only a warning: the surface and the software renderer are still attempted without video.
    if (!video_) plat::Log().warn("headless: offscreen video unavailable: {}", SDL_GetError());
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) plat::Log().error("headless: no software renderer: {}", SDL_GetError());
}

HeadlessOutput::~HeadlessOutput() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HeadlessOutput::Present() {
    if (!renderer_) return;
    SDL_RenderPresent(renderer_);
    ++frames_;
}

}  // namespace eng
