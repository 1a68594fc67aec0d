#pragma once
// Put on a button: each click vibrates lightly while the settings' vibration switch is on.
// Layouts attach it as the component "ButtonHaptic"; it binds to the node's Button when it
// starts, so the order of the two components does not matter.
#include "engine/component.h"
#include "engine/connection.h"

namespace glim {

class ButtonHaptic : public eng::Component {
  public:
    void Start() override;

    // Makes "ButtonHaptic" known to the layout reader.
    static void RegisterLayoutComponent();

  private:
    eng::Connection click_;
};

}  // namespace glim
