/*
 * Flattens the node trees into a sorted list of drawable items and a separate list of sprite
 * masks. Build seeds a WalkState; Walk derives a new state for each node, hands it to the children
 * and appends to the shared items_ and masks_. Transforms are composed in canvas space with y up
 * and converted to screen points with y down as items, masks and clips are filled in. Masks are
 * linked to items after the walk, since a mask may come later in the tree than the items it clips.
 */
#include "engine/draw_list.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/rect_mask.h"
#include "engine/screen.h"
#include "engine/sprite_mask.h"
#include "engine/text.h"

namespace eng {

Affine CanvasToScreenTransform() {
    // Flips y: canvas y = 0 lands on screen y = kHeight, and canvas y = kHeight lands on 0.
    return {1, 0, 0, -1, 0, Screen::kHeight};
}

struct DrawList::WalkState {
    Affine canvas;  // parent's local -> canvas
    RectF ref;      // what UI children lay out against, in parent-local coordinates
    bool parentUI = false;
    Color color;
    int uiLayer = 0;
    int uiOrder = 0;
    bool clipped = false;
    RectF clip;
};

namespace {

constexpr RectF kCanvasRect{0.0f, 0.0f, Screen::kWidth, Screen::kHeight};

struct Quad {
    Vec2 centre;
    Vec2 size;
    float angle;
    bool mirrored;
};

// The size loses its sign through abs, so a negative y scale is passed on as the mirrored flag.
// The angle is negated because items count it clockwise on a y-down screen.
Quad ScreenQuad(const Affine& canvas, const RectF& local) {
    Vec2 c = Screen::CanvasToScreen(canvas.Apply(local.Centre()));
    Vec2 s = canvas.AxisScale();
    return {
        c, {std::abs(s.x) * local.w, std::abs(s.y) * local.h}, -canvas.RotationDeg(), s.y < 0.0f};
}

// Returns the upright box around all four transformed corners, so a rotated rect can yield a box
// larger than itself. The top edge is kHeight - y1 because the highest canvas y is the smallest
// screen y.
RectF ScreenBounds(const Affine& canvas, const RectF& r) {
    Vec2 p[4] = {canvas.Apply({r.x, r.y}), canvas.Apply({r.x + r.w, r.y}),
                 canvas.Apply({r.x, r.y + r.h}), canvas.Apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, Screen::kHeight - y1, x1 - x0, y1 - y0};
}

// Places the sprite so that its pivot sits on the local origin: 200 x 100 pixels at 100 pixels per
// unit with pivot (0.5, 0.5) gives {-1, -0.5, 2, 1}.
RectF SpriteLocal(const Sprite& s) {
    float w = static_cast<float>(s.width()) / s.pixelsPerUnit();
    float h = static_cast<float>(s.height()) / s.pixelsPerUnit();
    return {-s.pivot().x * w, -s.pivot().y * h, w, h};
}

RectF FitAspect(const RectF& r, const Sprite& s) {
    // Empty sizes return the rect unchanged, which keeps the divisions below away from zero.
    if (s.width() <= 0 || s.height() <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = static_cast<float>(s.width()) / static_cast<float>(s.height());
    float w = r.w, h = r.h;
    // A square sprite in a 200 x 100 rect has 2 > 1, so w becomes 100 and x moves right by 50: one
    // side shrinks and the picture stays centred.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

}  // namespace

void DrawList::Build(std::span<Node* const> roots) {
    items_.clear();
    masks_.clear();
    maskRefs_.clear();
    counter_ = 0;
    WalkState start;
    // World nodes are placed in units around the middle of the canvas, so the scale applies first
    // and the shift to the centre second. Root nodes with a rect do not use this transform.
    start.canvas = Affine::Translate({Screen::kWidth * 0.5f, Screen::kHeight * 0.5f}) *
                   Affine::Scale({Screen::kPixelsPerUnit, Screen::kPixelsPerUnit});
    start.ref = kCanvasRect;
    start.uiLayer = SortingLayers::UiIndex();
    for (Node* root : roots)
        if (root) Walk(root, start);

    // treeIndex differs for each item, so no two compare equal and std::sort, which is not stable,
    // still keeps tree order within a layer and order.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.treeIndex < b.treeIndex;
    });
    if (masks_.empty()) return;
    for (auto& item : items_) {
        if (item.interaction == MaskInteraction::None) continue;
        // An offset is stored and not a pointer, since maskRefs_ may reallocate as later items
        // append to it.
        item.maskBegin = static_cast<uint32_t>(maskRefs_.size());
        for (uint32_t m = 0; m < masks_.size(); ++m)
            if (masks_[m].mask->Covers(item.layer, item.order)) maskRefs_.push_back(m);
        item.maskCount = static_cast<uint32_t>(maskRefs_.size()) - item.maskBegin;
    }
}

void DrawList::Walk(Node* node, const WalkState& parent) {
    // Returning here drops the whole subtree, not just this node.
    if (!node->activeSelf() || node->destroyed()) return;
    WalkState st;
    const RectTransform* rt = node->rect();
    RectF own{};
    if (rt) {
        Vec2 pos, size;
        // A rect below a node without one is laid out against the full canvas and ignores that
        // node's transform, though it still inherits colour, sorting and clip.
        ResolveRect(*rt, parent.parentUI ? parent.ref : kCanvasRect, &pos, &size);
        Affine local = Affine::Compose(pos, node->rotation(), node->scale());
        st.canvas = parent.parentUI ? parent.canvas * local : local;
        own = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        st.ref = own;
        st.parentUI = true;
    } else {
        st.canvas =
            parent.canvas * Affine::Compose(node->position(), node->rotation(), node->scale());
        st.ref = kCanvasRect;
        st.parentUI = false;
    }
    st.color = parent.color * node->color();
    st.uiLayer = parent.uiLayer;
    st.uiOrder = parent.uiOrder;
    st.clipped = parent.clipped;
    st.clip = parent.clip;

    // Groups, canvases and clips first: they shape this node's own graphics too.
    for (auto& cp : node->components()) {
        const Component* c = cp.get();
        if (!c->enabled()) continue;
        switch (c->kind()) {
            case ComponentKind::CanvasGroup:
                // Alpha multiplies through nested groups: 0.5 inside 0.5 leaves a quarter.
                st.color.a *= static_cast<const CanvasGroup*>(c)->alpha;
                break;
            case ComponentKind::Canvas: {
                auto* cv = static_cast<const Canvas*>(c);
                st.uiLayer = cv->sortingLayer;
                st.uiOrder = cv->sortingOrder;
                break;
            }
            case ComponentKind::RectMask:
                if (rt) {
                    RectF r = ScreenBounds(st.canvas, own);
                    // Nested masks intersect, so an inner one can narrow the clip but not widen
                    // it.
                    st.clip = st.clipped ? st.clip.Intersect(r) : r;
                    st.clipped = true;
                }
                break;
            default:
                break;
        }
    }

    Affine toScreen = CanvasToScreenTransform() * st.canvas;
    for (auto& cp : node->components()) {
        const Component* c = cp.get();
        if (!c->enabled()) continue;
        DrawItem item;
        switch (c->kind()) {
            case ComponentKind::SpriteRenderer: {
                auto* sr = static_cast<const SpriteRenderer*>(c);
                // Within this switch, continue moves on to the next component, so an empty
                // renderer takes no treeIndex, while break leads to the shared tail that stores
                // the item.
                if (!sr->sprite) continue;
                item.kind = DrawItem::Kind::Sprite;
                item.sprite = sr->sprite.get();
                item.local = SpriteLocal(*sr->sprite);
                item.color = st.color * sr->color;
                // Sprites and particles carry their own layer and order; the values inherited from
                // a Canvas apply to images and texts.
                item.layer = sr->sortingLayer;
                item.order = sr->sortingOrder;
                item.interaction = sr->maskInteraction;
                Quad q = ScreenQuad(st.canvas, item.local);
                item.centre = q.centre;
                item.size = q.size;
                item.angle = q.angle;
                item.flipX = sr->flipX;
                // The two flips cancel out: a mirrored transform together with flipY gives an
                // unflipped quad.
                item.flipY = q.mirrored != sr->flipY;
                break;
            }
            case ComponentKind::Image: {
                if (!rt) continue;
                auto* im = static_cast<const Image*>(c);
                item.kind = DrawItem::Kind::Image;
                item.sprite = im->sprite.get();
                // Fitting changes the drawn quad alone; st.ref keeps the full rect, so children
                // still lay out against the whole box.
                item.local = (im->preserveAspect && im->sprite) ? FitAspect(own, *im->sprite) : own;
                item.color = st.color * im->color;
                item.layer = st.uiLayer;
                item.order = st.uiOrder;
                Quad q = ScreenQuad(st.canvas, item.local);
                item.centre = q.centre;
                item.size = q.size;
                item.angle = q.angle;
                item.flipY = q.mirrored;
                break;
            }
            case ComponentKind::Text: {
                if (!rt) continue;
                auto* tx = static_cast<const Text*>(c);
                if (tx->text().empty()) continue;
                item.kind = DrawItem::Kind::Text;
                item.local = own;
                item.color = st.color * tx->color;
                item.layer = st.uiLayer;
                item.order = st.uiOrder;
                Quad q = ScreenQuad(st.canvas, item.local);
                item.centre = q.centre;
                item.size = q.size;
                item.angle = q.angle;
                break;
            }
            case ComponentKind::ParticleEffect: {
                auto* pe = static_cast<const ParticleEffect*>(c);
                if (pe->particles().empty()) continue;
                item.kind = DrawItem::Kind::Particles;
                item.sprite = pe->sprite.get();
                item.color = st.color;
                item.layer = pe->sortingLayer;
                item.order = pe->sortingOrder;
                // Particles have no single quad, so size, angle and local keep their defaults and
                // the centre is the node's origin on screen.
                item.centre = Screen::CanvasToScreen(st.canvas.Apply({0, 0}));
                break;
            }
            case ComponentKind::SpriteMask: {
                auto* sm = static_cast<const SpriteMask*>(c);
                if (!sm->sprite) continue;
                MaskItem m;
                m.mask = sm;
                m.node = node;
                m.sprite = sm->sprite.get();
                m.transform = toScreen;
                m.local = SpriteLocal(*sm->sprite);
                Quad q = ScreenQuad(st.canvas, m.local);
                m.centre = q.centre;
                m.size = q.size;
                m.angle = q.angle;
                masks_.push_back(m);
                // A mask is not drawn itself, so it skips the tail and gets no place in items_.
                continue;
            }
            default:
                continue;
        }
        item.node = node;
        item.component = c;
        item.transform = toScreen;
        item.treeIndex = counter_++;
        item.clipped = st.clipped;
        item.clip = st.clip;
        items_.push_back(item);
    }

    // Children are numbered after the node's own components, so at equal layer and order they draw
    // on top of it.
    for (auto& child : node->children()) Walk(child.get(), st);
}

}  // namespace eng
