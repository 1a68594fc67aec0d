/*
 * Prepares each frame around the letterbox of the current pixel size and saves the rendered pixels
 * as PNG. BeginFrame comes before drawing: it paints the bars black, fills the canvas area with
 * the background and leaves the clip on that area.
 */
#include "engine/render/render_output.h"

#include <SDL_image.h>

#include "platform/log.h"

namespace eng {

Letterbox RenderOutput::Box() const {
    // Asked for on each call rather than stored, so the box follows PixelSize.
    const SDL_Point size = PixelSize();
    return Letterbox::Fit(size.x, size.y);
}

SDL_FPoint RenderOutput::EventToCanvas(float x, float y) const {
    return Box().ToCanvas(x, y);
}

void RenderOutput::BeginFrame(SDL_Color background) {
    SDL_Renderer* r = Renderer();
    if (!r) return;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect view = Box().Viewport();
    SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(r, &view);
    SDL_RenderSetClipRect(r, &view);
}

bool RenderOutput::SavePng(const std::string& path) const {
    SDL_Renderer* r = Renderer();
    if (!r) return false;
    const SDL_Point size = PixelSize();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                   surface->pitch) == 0;
    if (ok) {
        // Screenshots are opaque, as the screen is.
        auto* px = static_cast<uint8_t*>(surface->pixels);
        // Rows are stepped by pitch, which can be wider than size.x * 4.
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) px[y * surface->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
    }
    // Covers a failed pixel read as well as a failed write.
    if (!ok) plat::Log().error("shot: cannot write {}: {}", path, SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng
