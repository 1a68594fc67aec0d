#pragma once
// The settings' button that reopens the privacy options: it hides itself unless the consent
// service says the options are required, and a press shows the privacy-options form.
// Layouts attach it as the component "ChangeCMPButton".
#include <cstdint>

#include "engine/component.h"

namespace glim {

class ChangeCMPButton : public eng::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Makes "ChangeCMPButton" known to the layout reader.
    static void RegisterLayoutComponent();

  private:
    void OnClick();
    uint64_t clickId_ = 0;
};

}  // namespace glim
