/*
 * Plays an opened box's burst and pops its claim button in, each skipped when its pointer is null.
 */
#include "competition/prize_box_open.h"

#include "engine/ease.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/tween.h"

namespace glim {

void PrizeBoxOpen::PlayParticle() {
    if (particle) particle->Play();
}

void PrizeBoxOpen::ShowClaimButton() {
    if (claimButton == nullptr) return;
    // Shrunk before it is activated, so it does not appear at full size first.
    claimButton->SetScale(0.0f);
    claimButton->SetActive(true);
    claimButton->RunTween(eng::tween::ScaleTo(1.0f, kPopSeconds).WithEase(eng::Ease::OutBack));
}

}  // namespace glim
