#pragma once
// The home screen's trophy bar: ten points labelled with the trophy counts around the player's
// own (the current one green), and the badge of the next prize on its point.
#include <array>
#include <vector>

#include "engine/component.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class RoadMapBarPrize;

class RoadMapBarController : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/road_map_bar.json";
    static constexpr std::array kNodes{"roadMapBar", "barPoints", "point0", "point1",
                                       "point2",     "point3",    "point4", "point5",
                                       "point6",     "point7",    "point8", "point9"};

    explicit RoadMapBarController(const Services& services) : services_(services) {}

    void Awake() override;
    void Start() override;

    // Labels the points and makes the badges for the trophy count.
    void Build();
    const std::vector<RoadMapBarPrize*>& badges() const { return badges_; }

  private:
    Services services_;
    eng::Node* bar_ = nullptr;
    std::vector<eng::Node*> points_;
    std::vector<RoadMapBarPrize*> badges_;
};

}  // namespace glim
