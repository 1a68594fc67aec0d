#pragma once
// The reveal of the opened gift box: the burst, then the get button pops in with its four
// glows.
#include <vector>

#include "competition/prize_box_open.h"

namespace glim {

class OpenScoreGift : public PrizeBoxOpen {
  public:
    std::vector<eng::ParticleEffect*> glows;

    // The get button pops in (ShowClaimButton) and the glows play.
    void ShowGetButton();
};

}  // namespace glim
