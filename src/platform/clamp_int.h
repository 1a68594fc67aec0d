#pragma once
// Turning a float that came from outside data (or was computed from it) into an integer: the
// plain cast is undefined beyond the integer's range and for NaN, so every such conversion
// goes through here.
#include <cmath>
#include <concepts>
#include <limits>

namespace plat {

// `v` truncated toward zero and clamped to T's range; NaN gives 0.
template <std::integral T, std::floating_point F>
constexpr T ClampToInt(F v) {
    if (std::isnan(v)) return 0;
    // min is 0 or a power of two and max + 1 a power of two: both exact in any float type, and
    // the max comparison also catches values that round up to max + 1.
    if (v <= static_cast<F>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v >= static_cast<F>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// A double as a float clamped to the float's finite range (the plain cast is undefined
// beyond it); NaN stays NaN.
inline float ClampToFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(v > kMax ? kMax : v < -kMax ? -kMax : v);
}

// The same for the nearest integer (halves away from zero).
template <std::integral T, std::floating_point F>
constexpr T RoundToInt(F v) {
    return ClampToInt<T>(std::round(v));
}

}  // namespace plat
