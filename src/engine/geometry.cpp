/*
 * Clips rectangles and builds, chains, inverts and takes apart 2D affine transforms. Results are
 * new values and no operand is changed.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <numbers>

namespace eng {

RectF RectF::Intersect(const RectF& o) const {
    float x0 = std::max(x, o.x);
    float y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w);
    float y1 = std::min(y + h, o.y + o.h);
    // Rectangles that miss each other get a zero size, never a negative one: x spans 0..10 and
    // 20..30 yield x 20, w 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Affine Affine::Compose(Vec2 position, float rotationDeg, Vec2 scale) {
    if (rotationDeg == 0.0f) return {scale.x, 0, 0, scale.y, position.x, position.y};
    float rad = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = Determinant();
    // A flattened transform has no inverse; this result sends every point to the origin.
    if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Vec2 Affine::AxisScale() const {
    float sx = std::sqrt(a * a + b * b);
    // Dividing the determinant keeps the sign of a mirror: a = -1, d = 1 gives scale (1, -1), and
    // RotationDeg reports 180.
    float sy = sx > 0.0f ? Determinant() / sx : std::sqrt(c * c + d * d);
    return {sx, sy};
}

float Affine::RotationDeg() const {
    if (b == 0.0f && a >= 0.0f) return 0.0f;
    return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace eng
