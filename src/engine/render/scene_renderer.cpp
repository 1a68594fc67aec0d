/*
 * Turns the trees under the given roots into a flat list of quads and paints it on the output.
 * Collect rebuilds the draw list, and the Emit methods append quads that pair a cached texture
 * with a transform from picture pixels to the screen. Paint hands these to the painter; Render
 * then presents the frame, while Picture reads the canvas back instead. Both end with EndFrame,
 * which may free cached textures, so painting has to come first. The list Collect returns is
 * reused and holds only until the next call.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/comfort.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "platform/clamp_int.h"
#include "platform/log.h"

namespace eng {
namespace {

SDL_Color ToSdl(Color c) {
    auto u8 = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

// Packs the numeric id into a pointer-shaped cache key; it is not an address and must not be
// dereferenced.
const void* Key(const Sprite& s) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(s.id()));
}

RgbaView View(const Sprite& s) {
    return {s.pixels(), s.width(), s.height()};
}

// Sprite pixels (y down, top-left) to the sprite's local units (y up, origin at the pivot).
Affine SpritePixelsToLocal(const Sprite& s, bool flip_x, bool flip_y) {
    const float ppu = s.pixelsPerUnit() > 0 ? s.pixelsPerUnit() : 100.0f;
    // The negative y scale turns downward rows upward. With 200 x 100 pixels, 100 per unit and a
    // pivot of (0.5, 0.5), pixel (0, 0) lands at (-1, 0.5) and the far corner at (1, -0.5).
    Affine m{1.0f / ppu,
             0,
             0,
             -1.0f / ppu,
             -s.pivot().x * s.width() / ppu,
             (1.0f - s.pivot().y) * s.height() / ppu};
    // The flip applies after the pivot offset, so the sprite mirrors about its pivot and not about
    // the picture's centre.
    if (flip_x) m = Affine{-1, 0, 0, 1, 0, 0} * m;
    if (flip_y) m = Affine{1, 0, 0, -1, 0, 0} * m;
    return m;
}

// Pixels of a w x h picture stretched over `r` (local, y up).
Affine PixelsToRect(const RectF& r, float w, float h) {
    return {r.w / w, 0, 0, -r.h / h, r.x, r.y + r.h};
}

}  // namespace

// The renderer pointer is handed out once, here. `output` must outlive this object, because the
// texture and text caches destroy their textures in their destructors.
SceneRenderer::SceneRenderer(RenderOutput& output, std::string font_dir)
    : output_(output),
      textures_(output.Renderer()),
      masks_(output.Renderer()),
      radial_(output.Renderer()),
      texts_(output.Renderer(), std::move(font_dir)),
      painter_(output.Renderer()) {}

void SceneRenderer::Render(std::span<Node* const> roots) {
    Paint(roots);
    output_.Present();
    EndFrame();
}

std::optional<RgbPicture> SceneRenderer::Picture(std::span<Node* const> roots) {
    SDL_Renderer* r = output_.Renderer();
    if (r == nullptr) return std::nullopt;
    Paint(roots);
    const SDL_Rect view = output_.Box().Viewport();
    RgbPicture picture;
    picture.width = view.w;
    picture.height = view.h;
    picture.pixels.resize(static_cast<size_t>(std::max(view.w, 0)) * std::max(view.h, 0) * 3);
    // The read must come before any present, since SDL leaves the back buffer undefined after one.
    // An empty viewport skips the read and counts as a failure.
    const bool read =
        !picture.Empty() && SDL_RenderReadPixels(r, &view, SDL_PIXELFORMAT_RGB24,
                                                 picture.pixels.data(), view.w * 3) == 0;
    // Runs whether or not the read worked, so the caches age just as they do after Render.
    EndFrame();
    if (!read) {
        plat::Log().error("picture: cannot read the screen: {}", SDL_GetError());
        return std::nullopt;
    }
    return picture;
}

void SceneRenderer::Paint(std::span<Node* const> roots) {
    output_.BeginFrame(ToSdl(background));
    painter_.Draw(output_.Box(), Collect(roots));
}

void SceneRenderer::EndFrame() {
    textures_.EndFrame();
    masks_.EndFrame();
    radial_.EndFrame();
    texts_.EndFrame();
}

const std::vector<Quad>& SceneRenderer::Collect(std::span<Node* const> roots) {
    list_.Build(roots);
    quads_.clear();
    overflows_.clear();
    for (const DrawItem& d : list_.items()) {
        // Fully transparent items are dropped before they reach a cache, so a faded-out picture
        // does not keep its texture in use.
        if (d.color.a <= 0.0f) continue;
        switch (d.kind) {
            case DrawItem::Kind::Sprite:
                EmitSprite(d);
                break;
            case DrawItem::Kind::Image:
                EmitImage(d);
                break;
            case DrawItem::Kind::Text:
                EmitText(d);
                break;
            case DrawItem::Kind::Particles:
                EmitParticles(d);
                break;
        }
    }
    return quads_;
}

Quad SceneRenderer::Base(const DrawItem& d) const {
    Quad q;
    q.clipped = d.clipped;
    q.clip = d.clip;
    q.tint = ToSdl(d.color);
    return q;
}

void SceneRenderer::EmitSprite(const DrawItem& d) {
    if (!d.sprite) return;
    const Sprite& sprite = *d.sprite;
    Quad q = Base(d);
    q.width = sprite.width();
    q.height = sprite.height();
    const auto* sr = static_cast<const SpriteRenderer*>(d.component);
    q.to_screen = d.transform * SpritePixelsToLocal(sprite, sr->flipX, sr->flipY);
    if (d.interaction == MaskInteraction::None) {
        q.texture = textures_.Get(Key(sprite), sprite.version(), View(sprite));
    } else {
        sources_.clear();
        for (uint32_t i : list_.MasksOf(d)) {
            const MaskItem& m = list_.masks()[i];
            if (!m.sprite) continue;
            sources_.push_back({Key(*m.sprite), m.sprite->version(), View(*m.sprite),
                                m.transform * SpritePixelsToLocal(*m.sprite, false, false),
                                m.mask ? m.mask->alphaCutoff : -1.0f});
        }
        const bool inside = d.interaction == MaskInteraction::VisibleInsideMask;
        if (sources_.empty()) {
            if (inside) return;  // inside no mask: nothing shows
            // Outside of no mask means everywhere, so the sprite shows whole with its plain
            // texture.
            q.texture = textures_.Get(Key(sprite), sprite.version(), View(sprite));
        } else {
            const MaskCompositor::Source self{Key(sprite), sprite.version(), View(sprite),
                                              q.to_screen};
            q.texture = masks_.Get(d.component, self, sources_,
                                   inside ? MaskMode::VisibleInside : MaskMode::VisibleOutside);
        }
    }
    if (q.texture) quads_.push_back(q);
}

void SceneRenderer::EmitImage(const DrawItem& d) {
    const auto* image = static_cast<const Image*>(d.component);
    RectF rect = d.local;
    if (rect.w <= 0 || rect.h <= 0) return;
    const Affine& to_screen = d.transform;
    Quad item = Base(d);
    if (!image->sprite) {
        item.to_screen = to_screen * PixelsToRect(rect, 1, 1);
        quads_.push_back(item);
        return;
    }
    const Sprite& sprite = *image->sprite;
    item.texture = textures_.Get(Key(sprite), sprite.version(), View(sprite));
    if (!item.texture) return;
    const float sw = static_cast<float>(sprite.width()), sh = static_cast<float>(sprite.height());
    if (image->preserveAspect && sw > 0 && sh > 0) {
        // The smaller ratio fits the whole picture, and the leftover is split evenly. A 50 x 100
        // sprite in a 200 x 100 rect gets k = 1 and starts 75 units in from the left.
        const float k = std::min(rect.w / sw, rect.h / sh);
        rect = {rect.x + (rect.w - sw * k) * 0.5f, rect.y + (rect.h - sh * k) * 0.5f, sw * k,
                sh * k};
    }
    const Sprite::Border b = image->border.value_or(sprite.border());
    if (image->type == Image::Type::Sliced && !b.Empty()) {
        // Nine slices: corners keep their pixel size (in reference units), edges stretch.
        const float xs[4] = {0, b.left, sw - b.right, sw};
        const float ys[4] = {0, b.top, sh - b.bottom, sh};  // from the top row down
        // The same four cuts as xs and ys, but in the rect, where one border pixel counts as one
        // unit. A sprite 30 wide with borders of 10 on a rect 100 wide pairs source columns of 10,
        // 10 and 10 with 10, 80 and 10.
        const float dx[4] = {rect.x, rect.x + b.left, rect.x + rect.w - b.right, rect.x + rect.w};
        const float dy[4] = {rect.y + rect.h, rect.y + rect.h - b.top, rect.y + b.bottom, rect.y};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const int sx0 = plat::ClampToInt<int>(xs[col]),
                          sy0 = plat::ClampToInt<int>(ys[row]);
                const int swid = plat::ClampToInt<int>(xs[col + 1] - static_cast<float>(sx0)),
                          shei = plat::ClampToInt<int>(ys[row + 1] - static_cast<float>(sy0));
                const float w = dx[col + 1] - dx[col], h = dy[row] - dy[row + 1];
                // Drops empty slices and those turned inside out. With borders of 10 on a rect 15
                // wide the middle column is 5 - 10 = -5 wide, so just the outer columns remain,
                // overlapping by 5.
                if (swid <= 0 || shei <= 0 || w <= 0 || h <= 0) continue;
                Quad slice = item;
                slice.snapEdges = true;
                slice.src = {sx0, sy0, swid, shei};
                slice.width = swid;
                slice.height = shei;
                slice.to_screen =
                    to_screen * PixelsToRect({dx[col], dy[row + 1], w, h}, swid, shei);
                quads_.push_back(slice);
            }
        return;
    }
    item.width = sprite.width();
    item.height = sprite.height();
    // A radial fill swaps in a texture made for this component and keeps the full rect; the
    // straight fills below cut source and rect instead.
    if (image->type == Image::Type::Filled && image->fillMethod == Image::FillMethod::Radial360) {
        item.texture = radial_.Get(d.component, Key(sprite), sprite.version(), View(sprite),
                                   image->fillAmount, image->fillOrigin);
        if (!item.texture) return;
    } else if (image->type == Image::Type::Filled) {
        const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        const bool horizontal = image->fillMethod == Image::FillMethod::Horizontal;
        // Origin 0 fills from the left / bottom, 1 from the right / top.
        const bool from_start = image->fillOrigin == 0;
        if (horizontal) {
            // A tiny fill still keeps one source column. For a sprite 64 wide in a rect 200 wide,
            // a fill of 0.25 takes 16 columns and 50 units; from the right, that is source x 48
            // and rect offset 150.
            const int w = std::max(1, plat::RoundToInt<int>(sw * f));
            item.src = {from_start ? 0 : sprite.width() - w, 0, w, sprite.height()};
            const float rw = rect.w * f;
            rect = {from_start ? rect.x : rect.x + rect.w - rw, rect.y, rw, rect.h};
        } else {
            // Source rows count down while the rect's y goes up, so filling from the bottom takes
            // the picture's last rows and leaves rect.y alone.
            const int h = std::max(1, plat::RoundToInt<int>(sh * f));
            item.src = {0, from_start ? sprite.height() - h : 0, sprite.width(), h};
            const float rh = rect.h * f;
            rect = {rect.x, from_start ? rect.y : rect.y + rect.h - rh, rect.w, rh};
        }
        item.width = item.src.w;
        item.height = item.src.h;
    }
    item.to_screen = to_screen * PixelsToRect(rect, static_cast<float>(item.width),
                                              static_cast<float>(item.height));
    quads_.push_back(item);
}

// Works in two units: the rasterizer counts output pixels, while the rect is in label units.
// `scale` is pixels per unit, so sizes are multiplied by it on the way in and divided by it on the
// way out.
void SceneRenderer::EmitText(const DrawItem& d) {
    const auto* text = static_cast<const Text*>(d.component);
    if (text->text().empty()) return;
    const RectF rect = d.local;
    // Rasterised at output resolution so text stays sharp in a large window.
    const Affine& to_screen = d.transform;
    const float scale = output_.Box().scale * std::max(0.01f, to_screen.AxisScale().x);
    const TextAlign a = text->alignment();
    // Relies on TextAlign listing its values row by row: value 5 is column 2, row 1, so right
    // aligned in the middle row.
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    const auto line_align = column == 0   ? TextRasterizer::LineAlign::Left
                            : column == 1 ? TextRasterizer::LineAlign::Center
                                          : TextRasterizer::LineAlign::Right;
    const Color c = d.color;
    const SDL_Color colour = ToSdl(c);
    // The rasterizer takes 0 as no wrapping, so a wrapped label in a very narrow rect still asks
    // for 1 pixel.
    const int wrap = text->wrap() ? std::max(1, plat::ClampToInt<int>(rect.w * scale)) : 0;
    // Larger text grows every label; best fit then keeps it in its box, shrinking it back at
    // most to the size the layout asked for (or to the label's own smallest size).
    const int asked = text->fontSize();
    const bool fit = text->bestFit() || Comfort::largerText();
    const int smallest = text->bestFit() ? std::min(asked, text->bestFitMinSize()) : asked;
    int size = std::max(1, plat::RoundToInt<int>(asked * Comfort::textScale()));
    TextRasterizer::Image img = texts_.Get(text->text(), plat::RoundToInt<int>(size * scale),
                                           text->bold(), colour, wrap, line_align, text->font());
    const auto overflows = [&] {
        return img.height > rect.h * scale + 0.5f || img.width > rect.w * scale + 0.5f;
    };
    // Steps down by 2 and stops at the first size that fits. An asked size of 20 with a text scale
    // of 1.5 starts at 30 and, without best fit, goes 28, 26 and so on, but not below 20. Sizes
    // tried are cached under their own keys, so later frames can repeat the search without
    // rasterising.
    while (fit && img.texture && size > smallest && overflows()) {
        size = std::max(smallest, size - 2);
        img = texts_.Get(text->text(), plat::RoundToInt<int>(size * scale), text->bold(), colour,
                         wrap, line_align, text->font());
    }
    if (!img.texture) return;
    if (overflows()) overflows_.push_back({d.node, img.width / scale, img.height / scale, rect});
    const float w = img.width / scale, h = img.height / scale;
    const float x = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.w - w) * 0.5f
                                  : rect.x + rect.w - w;
    // Rows count from the top: 0 upper, 1 middle, 2 lower.
    const float y = row == 0   ? rect.y + rect.h - h
                    : row == 1 ? rect.y + (rect.h - h) * 0.5f
                               : rect.y;
    Quad item = Base(d);
    item.texture = img.texture;
    item.width = img.width;
    item.height = img.height;
    item.to_screen = to_screen * PixelsToRect({x, y, w, h}, static_cast<float>(img.width),
                                              static_cast<float>(img.height));
    // The texture already holds the letters' colour, so tinting with it again would darken them.
    // Only alpha is left to the tint, because the rasterizer draws opaque text; a fading label
    // thus reuses one texture.
    item.tint = {255, 255, 255, colour.a};
    quads_.push_back(item);
}

void SceneRenderer::EmitParticles(const DrawItem& d) {
    const auto* fx = static_cast<const ParticleEffect*>(d.component);
    const Affine& to_screen = d.transform;
    SDL_Texture* texture = nullptr;
    int w = 1, h = 1;
    if (fx->sprite) {
        texture = textures_.Get(Key(*fx->sprite), fx->sprite->version(), View(*fx->sprite));
        w = fx->sprite->width();
        h = fx->sprite->height();
    }
    for (const ParticleEffect::Particle& part : fx->particles()) {
        const float size = fx->SizeOf(part);
        if (size <= 0.0f) continue;
        Quad item = Base(d);
        item.texture = texture;
        item.width = w;
        item.height = h;
        // A square of `size` local units centred on the particle.
        const Affine local = Affine::Compose(part.position, part.rotation, {size, size}) *
                             Affine{1.0f / w, 0, 0, -1.0f / h, -0.5f, 0.5f};
        // Picture pixels first go to a unit square around the origin, with (0, 0) at (-0.5, 0.5),
        // then through the particle's own transform. The square ignores the sprite's proportions,
        // so an oblong picture is stretched.
        item.to_screen = to_screen * local;
        // The item colour carries the inherited tint; each particle adds its own by age.
        item.tint = ToSdl(fx->ColorOf(part) * d.color);
        quads_.push_back(item);
    }
}

}  // namespace eng
