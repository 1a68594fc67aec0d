#pragma once
// The home screen's starter-pack icon: counts the offer's time down and opens its panel.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/signal.h"

namespace eng {
class Node;
}

namespace glim {

class StarterPackIcon : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/starter_pack_icon.json";
    static constexpr std::array kNodes{"starterPackIcon", "timeLeftText"};

    // Heard when the icon hides itself (bought, or its time is over).
    eng::Signal<> onHidden;

    int64_t remainTime = 0;
    bool isRun = false;
    bool isOff = false;

    void Awake() override;
    void Update(float dt) override;
    void IconOnClick();

    // Whole hours, minutes and seconds, each at least two digits: "47:05:09".
    static std::string FormatCountdown(int64_t seconds);

  private:
    void Hide();

    eng::Node* icon_ = nullptr;
    eng::Node* timeLeftText_ = nullptr;
    eng::Subscriptions subs_;
};

}  // namespace glim
