#pragma once
// Easing curves: map progress t in [0,1] to eased progress.
namespace eng {

enum class Ease { Linear, OutBack, SmoothStep, InQuad, OutQuad, InOutQuad };

float ApplyEase(Ease ease, float t);

}  // namespace eng
