#pragma once
// The "Loading" scene: the boot objects come first, then the loading screen from its layout.
#include <memory>

namespace eng {
class Node;
}

namespace glim {

class LongLivedObjects;

std::unique_ptr<eng::Node> BuildLoadingScene(LongLivedObjects& objects);

}  // namespace glim
