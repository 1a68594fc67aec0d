#pragma once
// The consent form: a main page (accept, or manage the choices) and the choices page with a
// personalised-ads switch, over everything while the consent service shows a form.
#include "engine/component.h"
#include "sdk/sim_consent.h"

namespace eng {
class Node;
}

namespace sdk {

class ConsentPanel : public eng::Component {
  public:
    explicit ConsentPanel(SimConsent& consent) : consent_(consent) {}

    void Awake() override;
    void Update(float dt) override;

  private:
    void Sync();

    SimConsent& consent_;
    eng::Node* panel_ = nullptr;
    eng::Node* main_ = nullptr;
    eng::Node* options_ = nullptr;
    eng::Node* personalised_ = nullptr;
};

}  // namespace sdk
