#pragma once
// The effects of the home screen and the opponent search, through the sound controller (which
// honours the sound switch) when it is in the game.
#include "services/sound_controller.h"

namespace glim {

inline void PlaySfx(const char* clip) {
    if (SoundController* sound = SoundController::instance) sound->PlaySFX(clip);
}

}  // namespace glim
