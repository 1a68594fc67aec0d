#pragma once
// The match scene ("GamePlay"): the gameplay screen, the player's and the competitor's
// models, and the match's controllers, wired to each other.
#include <memory>

#include "state/scene_names.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

inline constexpr int kSceneGamePlayIndex = 2;

// The scene's root. The content loader must hold the match's task and catalogue.
// `withFeatures` false leaves out the store's popups (tests of the match on its own).
std::unique_ptr<eng::Node> BuildGamePlayScene(const Services& services, bool withFeatures = true);

}  // namespace glim
