#pragma once
// The verdict's part of the match scene, added once when the scene is built: the win draw, the
// competitor, the grading show and the result screen (with its gift box).
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class ModelRig;

// `sceneRoot` holds the controllers; the show and the result are laid over `uiCanvas` (the
// match screen's interface canvas), above its own widgets.
void AddVerdict(eng::Node* sceneRoot, eng::Node* uiCanvas, const Services& services,
                ModelRig* player, ModelRig* competitor);

}  // namespace glim
