#pragma once
// Drives the long-lived state controllers from the frame loop: the server clock's count of
// seconds to the first main menu and the remote-configuration fetch race. Put it on a
// persistent node at wiring.
#include "engine/component.h"

namespace glim {

class StateUpdater : public eng::Component {
  public:
    void Update(float dt) override;
};

}  // namespace glim
