#pragma once
// The verdict's sound effects, played when the sound controller is in the game.
#include "services/sound_controller.h"

namespace glim {

inline void PlaySfx(const char* clip) {
    if (SoundController* sound = SoundController::instance) sound->PlaySFX(clip);
}

}  // namespace glim
