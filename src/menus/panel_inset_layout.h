#pragma once
// Keeps a panel inside the safe area: its top edge below the notch (unless told not to) and
// its bottom edge above the banner advert, less an offset the panel may already leave free.
#include "engine/component.h"
#include "engine/geometry.h"

namespace glim {

class PanelInsetLayout : public eng::Component {
  public:
    explicit PanelInsetLayout(bool isInsetTop = true, int offset = 0)
        : isInsetTop(isInsetTop), offset(offset) {}

    bool isInsetTop = true;
    int offset = 0;

    // Moves the edges from where the layout put them (repeated calls do not add up).
    void UpdateLayout();
    // The top edge moves down by `notch`; the bottom edge rises by banner - offset when the
    // banner is taller than the offset. Returns {top inset, bottom inset}.
    static eng::Vec2 Insets(float notch, float banner, bool insetTop, int offset);

    void Start() override;

  private:
    bool captured_ = false;
    eng::Vec2 baseSize_{0.0f, 0.0f};
    eng::Vec2 basePosition_{0.0f, 0.0f};
};

}  // namespace glim
