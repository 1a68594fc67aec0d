#pragma once
// The prize badge over a trophy point: the picture of the prize's free banner, its caption and
// its amounts. Used by the home screen's trophy bar and the result screen's trophy strip; a tap
// opens the roadmap on the home screen.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/road_map_prize.h"

namespace eng {
class Node;
}

namespace glim {

class RoadMapBarPrize : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/road_map_bar_prize.json";
    static constexpr std::array kNodes{"roadMapBarPrize", "prizeText", "prizeOne", "prizeTwo",
                                       "prizePicture"};
    // The banner keys a badge has a picture for, in the order of its pictures.
    static constexpr std::array kBadgeKeys{
        "REWARD_GEM",      "REWARD_CASH",   "REWARD_GEM_AND_CASH", "UNLOCK_BAG",
        "UNLOCK_NECKLACE", "UNLOCK_AVATAR", "UNLOCK_CITY_NewYork"};
    static constexpr float kScale = 0.5f;
    static constexpr float kPopScale = 0.7f;

    // Makes a badge from its layout as the last child of `point`.
    static RoadMapBarPrize* Create(eng::Node* point);

    void Awake() override;
    // Builds the badge for `data` (hidden for a banner it has no picture for).
    void Init(const RoadMapPrize& data);
    // Home screen: pops in, stays 5 s, shrinks away.
    void PopIn();

    const RoadMapPrize& prize() const { return prize_; }

  private:
    RoadMapPrize prize_;
    eng::Connection click_;
};

}  // namespace glim
