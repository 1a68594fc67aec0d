#pragma once
// A count-up score display: on every fixed tick it moves its shown number by `step` toward
// `destination` and writes it with at least two digits; a restart counts on from what it shows.
#include <string>

#include "engine/component.h"

namespace eng {
class Text;
}

namespace glim {

class Counting : public eng::Component {
  public:
    // The value shown now.
    float recentNumber = 0.0f;
    float destination = 0.0f;
    // Seconds a count takes.
    float duration = 1.0f;
    // The label on the same node, found when the display is added.
    eng::Text* text = nullptr;
    bool isStart = false;
    // Amount added per fixed tick.
    float step = 0.0f;

    // Counts from the shown value to `target` over `duration`.
    void CountTo(float target);
    // "00": the number rounded, at least two digits.
    static std::string Format(float value);

    void Awake() override;
    void FixedUpdate(float dt) override;

  private:
    void Show();
};

}  // namespace glim
