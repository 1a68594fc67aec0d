#pragma once
// The daily VIP reward: gems and cash for a VIP player, credited when collected.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"

namespace eng {
class Node;
}

namespace glim {

class PopupVipmember : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/vip_member.json";
    static constexpr std::array kNodes{"popupVipMember", "textValueSoftReward",
                                       "textValueHardReward", "btnCollect"};

    void Awake() override;
    void Init();
    // Shows it with the common popup animation.
    void Show();
    // Credits both amounts at once, then lets them fly to the counters and closes.
    void OnCollect();

  private:
    eng::Node* popup_ = nullptr;
    eng::Node* textValueSoftReward_ = nullptr;
    eng::Node* textValueHardReward_ = nullptr;
    eng::Subscriptions clicks_;
};

}  // namespace glim
