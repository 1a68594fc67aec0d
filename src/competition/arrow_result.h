#pragma once
// The multiplier selector of the result: a needle sweeps back and forth over seven zones
// (x2 x3 x4 x5 x4 x3 x2); the zone it is in is the multiplier. XReward is the one source of
// the multiplier: the labels, the multiply button's amount and the payout all read it.
#include <vector>

#include "engine/component.h"
#include "engine/signal.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace glim {

class ArrowResult : public eng::Component {
  public:
    // Zone labels out of the needle and in it.
    static constexpr float kGrey = 0.5f;
    // Seconds of one pass over the zones.
    static constexpr float kPassSeconds = 1.1f;

    // The seven zones, left to right; each with its label as first child.
    std::vector<eng::Node*> listColliders;
    eng::Text* textGetXReward = nullptr;
    eng::Text* valueXReward = nullptr;
    eng::Node* needle = nullptr;
    // The selected multiplier; keeps its first value until the needle enters a zone.
    int XReward = 1;

    // `reward` is what the value label multiplies; `initial` the multiplier before any zone.
    void Init(int reward, int initial);
    // Selects multiplier X: the labels follow.
    void SetXReward(int X);
    // The needle at a fraction (0 left .. 1 right) of the zones; entering a zone selects it.
    void SetSweep(float fraction);
    // The needle stops where it is, freezing XReward.
    void Stop();
    bool stopped() const { return stopped_; }
    // The zone under the needle, -1 before it entered one.
    int zone() const { return zone_; }
    // The multiplier changed.
    eng::Signal<int> onXReward;

    void Awake() override;
    void Update(float dt) override;

  private:
    void Paint();

    int reward_ = 0;
    float phase_ = 0.0f;
    bool stopped_ = false;
    int zone_ = -1;
};

}  // namespace glim
