#pragma once
// One row of the roadmap list: a prize level with its trophy point on the trophy line, its
// segment of the line, the current-level marker, and its two tracks (free left, VIP right).
// Rows are recycled by the list; Init binds a row to a level.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/sprite.h"
#include "state/records/road_map_prize.h"

namespace eng {
class Node;
}

namespace glim {

class RoadMapElementPart;

class RoadMapElement : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/road_map_element.json";
    static constexpr std::array kNodes{
        "roadMapElement", "textTrophy", "trophyIcon", "progressBar", "particlePrbressBar",
        "particlePoint",  "objPoint",   "partFree",   "partPremium", "maxLine"};

    eng::Node* textTrophy = nullptr;
    // The trophy picture under the level number.
    eng::Node* trophyIcon = nullptr;
    // The row's segment of the trophy line, filled 0..1.
    eng::Node* progressBar = nullptr;
    eng::Node* particlePrbressBar = nullptr;
    eng::Node* particlePoint = nullptr;
    // The player's current level; its first child is a particle shown 0.8 s after enabling.
    eng::Node* objPoint = nullptr;
    RoadMapElementPart* partFree = nullptr;
    RoadMapElementPart* partPremium = nullptr;
    eng::SpritePtr spriteTrophyNormal;
    eng::SpritePtr spriteTrophyPass;
    // The end of the road, above the last level.
    eng::Node* maxLine = nullptr;
    bool isAutoShow = false;
    bool isUpdateSpriteTrophy = false;
    float progress = 0.0f;
    RoadMapPrize roadMapPrize;

    void Awake() override;
    void OnEnable() override;

    void Init(const RoadMapPrize& data);
    // The trophy point reads as passed: cyan number, passed trophy, full segment, and the
    // current-level marker on the current level.
    void PassPoint();
    // The segment shows `value` (0..1).
    void SetProgress(float value);
    // The number and the trophy turn to the passed look (half-way through a city unlock).
    void ShowTrophyPassed();
    void ShowCurrentMarker(bool shown);
    // Plays (or stops and clears) one of the row's particles.
    void PlayParticle(eng::Node* n, bool play);

  private:
    eng::Connection closed_;
    uint64_t markerTimer_ = 0;
};

}  // namespace glim
