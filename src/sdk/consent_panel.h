#pragma once
// The consent form: a main page (accept, or manage the choices) and the choices page with a
// personalised-ads switch, over everything while the consent service shows a form.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "sdk/sim_consent.h"

namespace eng {
class Node;
}

namespace sdk {

class ConsentPanel : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/sdk/consent.json";
    static constexpr std::array kNodes{"consentPanel",  "consentMain",    "consentAccept",
                                       "consentManage", "consentOptions", "consentPersonalised",
                                       "consentSave"};

    // layout: the screen file; empty, missing or incomplete means the built-in form.
    explicit ConsentPanel(SimConsent& consent, std::string layout = kLayout)
        : consent_(consent), layout_(std::move(layout)) {}

    void Awake() override;
    void Update(float dt) override;

  private:
    void BuildBuiltIn(eng::Node* root);
    void Sync();

    SimConsent& consent_;
    std::string layout_;
    eng::Node* panel_ = nullptr;
    eng::Node* main_ = nullptr;
    eng::Node* options_ = nullptr;
    eng::Node* personalised_ = nullptr;
    eng::Subscriptions clicks_;
};

}  // namespace sdk
