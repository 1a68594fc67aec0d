/*
 * Breaks each quad's affine map into a centre, a size, an angle and a flip, since the SDL copy
 * calls used here take those rather than a matrix. Quads go out in order, with the letterbox
 * applied on top of their own placement. Clipping narrows the renderer's clip for one quad and
 * then restores the letterbox viewport, which is also the clip BeginFrame sets.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/clamp_int.h"

namespace eng {

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer_) return;
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const uint32_t px = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

Painter::~Painter() {
    if (white_) SDL_DestroyTexture(white_);
}

void Painter::Draw(const Letterbox& box, std::span<const Quad> items) {
    for (const Quad& item : items) Draw(box, item);
}

void Painter::Draw(const Letterbox& box, const Quad& item) {
    if (item.tint.a == 0 || !renderer_) return;
    SDL_Texture* texture = item.texture ? item.texture : white_;
    if (!texture) return;
    const Affine m =
        Affine{box.scale, 0, 0, box.scale, box.offset_x, box.offset_y} * item.to_screen;
    // Drawn as the texture scaled along its own axes, turned about its centre.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    // The sign carries mirroring: a = -1, d = 1 gives sx 1, sy -1 and an angle of 180, and half a
    // turn plus a vertical flip is a horizontal mirror.
    const float sy = sx > 0.0f ? m.Determinant() / sx : 0.0f;
    if (sx == 0.0f || sy == 0.0f) return;
    const Vec2 c = m.Apply({item.width * 0.5f, item.height * 0.5f});
    const float w = sx * item.width, h = std::fabs(sy) * item.height;
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    // The modulation stays on the texture between draws, so each quad sets both colour and alpha.
    SDL_SetTextureColorMod(texture, item.tint.r, item.tint.g, item.tint.b);
    SDL_SetTextureAlphaMod(texture, item.tint.a);
    // SDL turns clockwise on the y-down output.
    const SDL_Rect* src = item.src.w > 0 && item.src.h > 0 ? &item.src : nullptr;
    const SDL_Rect view = box.Viewport();
    if (item.clipped) {
        const SDL_FPoint a = box.ToOutput(item.clip.x, item.clip.y);
        const SDL_FPoint b = box.ToOutput(item.clip.x + item.clip.w, item.clip.y + item.clip.h);
        // Far outside the output a clip edge is as good as the output's own edge.
        const auto edge = [](float v) { return plat::ClampToInt<int>(std::clamp(v, -1e6f, 1e6f)); };
        // Rounded outwards, so output pixels partly inside the clip are kept.
        SDL_Rect clip{edge(std::floor(a.x)), edge(std::floor(a.y)), 0, 0};
        clip.w = edge(std::ceil(b.x)) - clip.x;
        clip.h = edge(std::ceil(b.y)) - clip.y;
        SDL_Rect both;
        // Returns before the clip is changed, so nothing needs restoring.
        if (!SDL_IntersectRect(&clip, &view, &both)) return;
        SDL_RenderSetClipRect(renderer_, &both);
    }
    const float angle = (m.b == 0.0f && m.a >= 0.0f) ? 0.0f : std::atan2(m.b, m.a) * 57.29577951f;
    const SDL_RendererFlip flip = sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (std::fabs(angle) < 0.01f && flip == SDL_FLIP_NONE) {
        SDL_FRect at = dst;
        if (item.snapEdges) {
            // Edges are rounded, not the width: 10.4 to 15.7 becomes 10 to 16, and a neighbour
            // starting at 15.7 also starts at 16.
            const float x0 = std::round(dst.x), y0 = std::round(dst.y);
            at = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        }
        SDL_RenderCopyF(renderer_, texture, src, &at);
    } else {
        SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, nullptr, flip);
    }
    if (item.clipped) SDL_RenderSetClipRect(renderer_, &view);
}

}  // namespace eng
