/*
 * Brings in the claim button and starts its glows, skipping null entries.
 */
#include "competition/open_score_gift.h"

#include "engine/particle_effect.h"

namespace glim {

void OpenScoreGift::ShowGetButton() {
    ShowClaimButton();
    for (eng::ParticleEffect* glow : glows) {
        if (glow) glow->Play();
    }
}

}  // namespace glim
