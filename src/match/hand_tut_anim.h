#pragma once
// A tutorial's pointing hand. HandTUTAnim walks its hand from a start position to a destination
// and back, for ever, while its node is active; PointHandAt keeps a hint's hand on a widget.
#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/sequence.h"

namespace eng {
class Node;
}

namespace glim {

class HandTUTAnim : public eng::Component {
  public:
    // The moving picture (a UI node); anchored positions in its parent's units.
    eng::Node* hand = nullptr;
    eng::Vec2 startPosition{30.0f, -288.0f};
    eng::Vec2 destination{450.0f, 368.0f};

    void OnEnable() override;
    // Takes a new destination from the next round on.
    void SetDestination(eng::Vec2 to) { destination = to; }

  private:
    eng::Sequence Loop();
};

// Puts `hand` on `target` (its centre plus `offset`, in canvas units) and shows it only while a
// press there would reach the target; false when it is hidden.
bool PointHandAt(eng::Node* hand, const eng::Node* target, eng::Vec2 offset = {});

}  // namespace glim
