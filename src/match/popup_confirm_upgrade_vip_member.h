#pragma once
// The VIP offer for a locked category: the category's icon, and the upgrade button that opens
// the subscription offer.
#include "engine/component.h"
#include "engine/connection.h"
#include "match/type_controller.h"
#include "state/picture.h"

namespace eng {
class Image;
}

namespace glim {

class PopupConfirmUpgradeVipMember : public eng::Component {
  public:
    // The subscription offer's open action for a category unlock.
    static constexpr int kUnlockVipType = 12;

    eng::Image* imgCover = nullptr;
    TYPE_UPGRADE type = TYPE_UPGRADE::none;

    // Shows the category's icon at its own size.
    void Init(const Picture& picture, TYPE_UPGRADE kind);
    // Closes the offer and opens the subscription popup.
    void OnClickUpgrade();

    void Awake() override;

  private:
    eng::Connection upgrade_;
};

}  // namespace glim
