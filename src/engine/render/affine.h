#pragma once
// A 2D affine map (x' = a*x + c*y + tx, y' = b*x + d*y + ty): places sprites and masks on the canvas.
#include <cmath>

namespace eng {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by `degrees` clockwise on a y-down canvas.
    static Affine Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // this ∘ o: apply `o` first, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    void Apply(float x, float y, float& ox, float& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    float Determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate map (zero scale) inverts to one that sends everything far away.
    Affine Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, -1e9f, -1e9f};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Rotation in degrees and the scale along each axis (for SDL_RenderCopyEx).
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return Determinant() / (ScaleX() > 0 ? ScaleX() : 1.0f); }
};

}  // namespace eng
