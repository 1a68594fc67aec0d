#pragma once
// The trophy strip of the result: ten points around the trophy count, the passed ones green,
// the current one marked; a roadmap prize at the current level shows as its badge that grows
// when the won trophy arrives.
#include <functional>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "state/picture.h"
#include "state/records/road_map_prize.h"

namespace eng {
class Node;
class ParticleEffect;
}  // namespace eng

namespace glim {

class TrophyAnim : public eng::Component {
  public:
    static constexpr int kPoints = 10;

    // The ten points, each with its number label as first child.
    std::vector<eng::Node*> transformListPoint;
    Picture point_green;
    eng::ParticleEffect* particleSystem = nullptr;
    // The point of the current trophy count (none when no point shows it, e.g. 0 trophies).
    eng::Node* currentPoint = nullptr;
    eng::Node* destination = nullptr;
    // The roadmap prize marker template and the marker made from it.
    eng::Node* roadmapPrizeTemplate = nullptr;
    eng::Node* instantiateRoadmap = nullptr;
    std::optional<RoadMapPrize> roadMapPrize;
    bool isPlayedCollectReward = false;
    // Opens the roadmap prize popup (the result screen's, which opens it once).
    std::function<void()> openRoadmapPrize;

    // The first number of the strip showing `wins`: 1 for 0..10, 11 for 11..20, ...
    static int FirstLabel(int wins);

    // Lays the strip out for `wins` trophies and the roadmap's prize at that level, if any.
    void Init(int wins, const std::optional<RoadMapPrize>& prize);
    // The won trophy arrived at the current point.
    void MoveDestinationDone();

    void Awake() override;

  private:
    void Pass(eng::Node* point);
};

}  // namespace glim
