#pragma once
// The roadmap list: one row per prize level, the highest at the top, recycled as it scrolls.
// Each time the panel opens it scrolls to the row just above the player's highest reached level.
#include <functional>

#include "engine/component.h"

namespace eng {
class Node;
class ScrollList;
}  // namespace eng

namespace glim {

class RoadMapElement;

class RoadMapViewController : public eng::Component {
  public:
    static constexpr float kScrollSeconds = 0.3f;
    // The target row sits this far below the top edge of the list (a fraction of its height).
    static constexpr float kTargetFraction = 0.25f;

    void Awake() override;
    void OnEnable() override;

    // Builds the rows for the current table (again when the table changed).
    void Rebuild();
    // Binds every visible row again.
    void Refresh();
    // The row index that shows `level`, or -1.
    int IndexOf(int level) const;
    // The visible row showing `level`, or null.
    RoadMapElement* RowFor(int level) const;
    // The row the list scrolls to.
    int ScrollTarget() const;
    void TurnDrag(bool on);

    eng::ScrollList* list() const { return list_; }

  private:
    eng::ScrollList* list_ = nullptr;
    int built_ = -1;
};

}  // namespace glim
