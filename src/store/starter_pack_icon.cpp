/*
 * Runs the countdown on the home screen's starter-pack icon and opens the offer panel on a tap.
 * Awake starts the offer's window and decides whether the icon runs at all; Update then asks the
 * controller for the time left on each call. A purchase, an expired window or a missing controller
 * all end in Hide, which stops the countdown and tells the listeners.
 */
#include "store/starter_pack_icon.h"

#include <fmt/format.h>

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "store/iap_controller.h"
#include "store/starter_pack_controller.h"
#include "store/starter_pack_panel.h"

namespace glim {

std::string StarterPackIcon::FormatCountdown(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // 169509 seconds give "47:05:09"; hours are not wrapped into days.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void StarterPackIcon::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    icon_ = eng::FindNamed(root, "starterPackIcon");
    timeLeftText_ = eng::FindNamed(root, "timeLeftText");
    subs_ += eng::OnClick(icon_, [this] { IconOnClick(); });
    if (auto* iap = IAPController::instance)
        subs_ += iap->onStarterPackRewarded.Connect([this] {
            isOff = true;
            Hide();
        });
    auto* controller = StarterPackController::instance;
    if (!controller) {
        Hide();
        return;
    }
    // Must come before RemainTime, which returns 0 while no start time is stored and would hide a
    // fresh offer.
    controller->Start();
    isOff = controller->IsBought();
    remainTime = controller->RemainTime();
    isRun = !isOff && remainTime > 0;
    if (!isRun) Hide();
}

void StarterPackIcon::Update(float) {
    if (!isRun) return;
    auto* controller = StarterPackController::instance;
    remainTime = controller ? controller->RemainTime() : 0;
    eng::SetLabel(timeLeftText_, FormatCountdown(remainTime));
    if (remainTime <= 0) Hide();
}

void StarterPackIcon::Hide() {
    // Makes Update return early, so an expired offer is not hidden and announced again on each
    // call.
    isRun = false;
    icon_->SetActive(false);
    onHidden.Emit();
}

void StarterPackIcon::IconOnClick() {
    if (isOff) return;
    if (auto* panel = StarterPackPanel::instance) {
        panel->SetActionSource("click_home");
        panel->Show();
    }
}

}  // namespace glim
