#pragma once
// A picture as the game state hands it around: shared, and gone with its last holder.
#include "engine/sprite.h"

namespace glim {

using Picture = eng::SpritePtr;

}  // namespace glim
