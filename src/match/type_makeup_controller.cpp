/*
 * Gives makeup tabs their own click signal, VIP notice and popups to close, while the base class
 * keeps the click rules.
 */
#include "match/type_makeup_controller.h"

#include "match/ui_controller.h"

namespace glim {

// Hides the base's static of the same name, so a makeup click leaves dress-up tabs selected.
eng::Signal<>& TypeMakeupController::OnClickType() {
    static eng::Signal<> clicks;
    return clicks;
}

TypeMakeupController::TypeMakeupController(const Services& services) : TypeController(services) {}

eng::Signal<>& TypeMakeupController::Upgrades() const {
    return UIController::OnUpgradeVipMembeSucessAtCategoryMakeup();
}

void TypeMakeupController::ClosePopups() const {
    if (UIController* ui = UIController::instance) {
        ui->CloseComfirmAdsBuyPopup();
        ui->CloseMakeupVipPopup();
    }
}

}  // namespace glim
