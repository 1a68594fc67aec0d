#pragma once
// The settings' button that reopens the privacy options: it hides itself unless the consent
// service says the options are required, and a press shows the privacy-options form.
// Layouts attach it as the component "ChangeCMPButton".
#include "engine/component.h"
#include "engine/connection.h"

namespace glim {

class ChangeCMPButton : public eng::Component {
  public:
    void Awake() override;
    void Start() override;

    // Makes "ChangeCMPButton" known to the layout reader.
    static void RegisterLayoutComponent();

  private:
    void OnClick();
    eng::Connection click_;
};

}  // namespace glim
