#pragma once
// The home screen's flash-sale button: the discount's countdown while it runs, "Flash Sale"
// while the campaign runs without it, hidden outside the campaign.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"

namespace eng {
class Node;
}

namespace glim {

class ButtonSaleoff : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/saleoff_button.json";
    static constexpr std::array kNodes{"btnSaleoff", "textBtnSaleoff", "textPercentOff"};

    bool isRun = false;
    double curTime = 0.0;

    void Awake() override;
    void Init();
    void OnClick();
    void Update(float dt) override;

  private:
    eng::Node* button_ = nullptr;
    eng::Node* textBtnSaleoff_ = nullptr;
    int shownStatus_ = 0;
    eng::Subscriptions subs_;
};

}  // namespace glim
