#pragma once
// The difficulty row of the match being played: the task group's row from the remote table in
// a normal match, the game manager's event row in an event match.
#include "state/records/level_task.h"

namespace glim {

// A missing row (or no state controllers) reads as zeros, logged once per row id.
LevelTask DifficultyRow();

}  // namespace glim
