#pragma once
// The "MainMenu" scene: the home screen from its layout with its controllers, the panels of
// the features that plug in, and (once per run) the versus transition overlay.
#include <memory>

namespace eng {
class Node;
}

namespace glim {

class LongLivedObjects;

std::unique_ptr<eng::Node> BuildMainMenuScene(LongLivedObjects& objects);

}  // namespace glim
