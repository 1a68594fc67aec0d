#include "engine/render/painter.h"

#include <cmath>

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

void Painter::Draw(const Letterbox& box, std::span<const DrawItem> items) {
    for (const DrawItem& item : items) Draw(box, item);
}

void Painter::Draw(const Letterbox& box, const DrawItem& item) {
    if (item.tint.a == 0 || !renderer_) return;
    SDL_Texture* texture = item.texture ? item.texture : white_;
    if (!texture) return;
    const Affine m = Affine{box.scale, 0, 0, box.scale, box.offset_x, box.offset_y} * item.to_canvas;
    const float sx = m.ScaleX(), sy = m.ScaleY();
    if (sx == 0.0f || sy == 0.0f) return;
    float cx, cy;
    m.Apply(item.width * 0.5f, item.height * 0.5f, cx, cy);
    const float w = sx * item.width, h = std::fabs(sy) * item.height;
    const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    SDL_SetTextureColorMod(texture, item.tint.r, item.tint.g, item.tint.b);
    SDL_SetTextureAlphaMod(texture, item.tint.a);
    const float angle = m.RotationDegrees();
    const SDL_RendererFlip flip = sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (std::fabs(angle) < 0.01f && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, flip);
    }
}

}  // namespace eng
