#pragma once
// The VIP-item notice: why a VIP item cannot be kept without the membership.
#include "engine/component.h"

namespace eng {
class Text;
}

namespace glim {

class ConfirmItemVip : public eng::Component {
  public:
    eng::Text* textMessage = nullptr;

    // The notice's text for the remote preview switch.
    static const char* Message(bool previewVipItem);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace glim
