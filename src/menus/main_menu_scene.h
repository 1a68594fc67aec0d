#pragma once
// The "MainMenu" scene: the home screen from its layout with its controllers, the panels of
// the features that plug in, and (once per run) the versus transition overlay.
#include <memory>
#include <vector>

#include "state/picture.h"

namespace eng {
class Node;
}

namespace glim {

class LongLivedObjects;

// The avatars a player can pick, in unlock order (the player state's `sampleAvatars`).
std::vector<Picture> SampleAvatars();

// `withFeatures` false leaves out the plugged-in features (tests of the hub on its own).
std::unique_ptr<eng::Node> BuildMainMenuScene(LongLivedObjects& objects, bool withFeatures = true);

}  // namespace glim
