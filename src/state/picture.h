#pragma once
// A picture as the game state hands it around: shared, and gone with its last holder.
#include <memory>

namespace eng {
class Sprite;
}

namespace glim {

using Picture = std::shared_ptr<eng::Sprite>;

}  // namespace glim
