/*
 * Finds the offer's image and button by node name, takes the category picture through Init, and on
 * a tap closes its own panel before asking the screen controller for the subscription popup.
 */
#include "match/popup_confirm_upgrade_vip_member.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "match/ui_controller.h"

namespace glim {

void PopupConfirmUpgradeVipMember::Awake() {
    if (eng::Node* cover = eng::FindNamed(node(), "imgCover")) {
        imgCover = cover->GetComponent<eng::Image>();
    }
    upgrade_ = eng::OnClick(eng::FindNamed(node(), "btnUpgradeVip"), [this] { OnClickUpgrade(); });
}

void PopupConfirmUpgradeVipMember::Init(const Picture& picture, TYPE_UPGRADE kind) {
    type = kind;
    if (imgCover) {
        imgCover->sprite = picture;
        // An empty picture leaves the image at the size it had.
        if (picture) imgCover->SetNativeSize();
    }
}

void PopupConfirmUpgradeVipMember::OnClickUpgrade() {
    if (UIController* ui = UIController::instance) {
        ui->ClosePanel(node());
        ui->ShowPopupPremium(kUnlockVipType);
    }
}

}  // namespace glim
