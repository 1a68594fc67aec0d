#pragma once
// A small bubble that pops in on its node and closes at the next touch anywhere.
#include <cstdint>

#include "engine/component.h"

namespace glim {

class ToolTips : public eng::Component {
  public:
    float scale = 1.0f;
    bool isClosing = false;

    // Pops the bubble in (scale 0 to `scale` in 0.25 s with an overshoot) unless it is closing.
    void Init();
    void Update(float dt) override;

  private:
    void Close();
    uint64_t pressesAtOpen_ = 0;
};

}  // namespace glim
