#pragma once
// The reveal of an opened prize box: its burst plays, then its claim button pops in.
// Called by the box's opening animation; reusable by any reward screen that opens a box.
#include "engine/component.h"

namespace eng {
class Node;
class ParticleEffect;
}  // namespace eng

namespace glim {

class PrizeBoxOpen : public eng::Component {
  public:
    static constexpr float kPopSeconds = 0.3f;

    // The burst (may be none) and the button that pops in.
    eng::ParticleEffect* particle = nullptr;
    eng::Node* claimButton = nullptr;

    void PlayParticle();
    // The claim button from scale 0 to 1 with an overshoot.
    void ShowClaimButton();
};

}  // namespace glim
