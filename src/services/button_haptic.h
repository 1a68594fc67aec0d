#pragma once
// Put on a button: each click vibrates lightly while the settings' vibration switch is on.
// Layouts attach it as the component "ButtonHaptic"; it binds to the node's Button when it
// starts, so the order of the two components does not matter.
#include <cstdint>

#include "engine/component.h"

namespace glim {

class ButtonHaptic : public eng::Component {
  public:
    void Start() override;
    void OnDestroy() override;

    // Makes "ButtonHaptic" known to the layout reader.
    static void RegisterLayoutComponent();

  private:
    uint64_t clickId_ = 0;
};

}  // namespace glim
