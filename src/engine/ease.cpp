/*
 * Maps clamped progress to an eased value with formulas that each run from 0 at t = 0 to 1 at t =
 * 1.
 */
#include "engine/ease.h"

#include <algorithm>

namespace eng {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutBack: {
            // The usual overshoot constant: peaks about 10% past the end.
            constexpr float s = 1.70158f;
            float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::SmoothStep:
            return t * t * (3.0f - 2.0f * t);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5 and mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

}  // namespace eng
