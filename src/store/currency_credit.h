#pragma once
// A free reward credited when it is decided: the balance through the player state's setter
// (stored at once), and the analytics "source" report of the amount.
#include <string>

namespace glim::store {

// Adds `amount` (clamped to the int range) to cash (`soft`) or gems and reports it as earned
// under `placement`. Nothing happens for an amount of 0 or less.
void Credit(bool soft, int amount, const std::string& placement);

}  // namespace glim::store
