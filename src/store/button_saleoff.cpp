/*
 * Keeps the sale button in step with the sale controller. Init copies the controller's status and
 * remaining time, Update counts that time down locally each frame, and a check once a second calls
 * Init again when the status has changed.
 */
#include "store/button_saleoff.h"

#include <cmath>

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "store/popup_saleoff.h"
#include "store/saleoff_controller.h"
#include "store/starter_pack_icon.h"

namespace glim {

namespace {
constexpr const char* kFlashSale = "Flash Sale";
}

void ButtonSaleoff::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    button_ = eng::FindNamed(root, "btnSaleoff");
    textBtnSaleoff_ = eng::FindNamed(root, "textBtnSaleoff");
    if (const auto campaign = SaleoffController::Campaign()) {
        eng::SetLabel(
            eng::FindNamed(root, "textPercentOff"),
            std::to_string(SaleoffController::PercentOff(campaign->discount_ratio)) + "% OFF");
    }
    subs_ += eng::OnClick(button_, [this] { OnClick(); });
    if (auto* saleoff = SaleoffController::instance)
        subs_ += saleoff->onDiscountUnlocked.Connect([this] { Init(); });
    Init();
    // A campaign that arrives with the remote values, starts or ends shows on the button.
    root->Every(1.0, [this] {
        auto* saleoff = SaleoffController::instance;
        if (saleoff && saleoff->GetDataSaleoff().status != shownStatus_) Init();
    });
}

void ButtonSaleoff::Init() {
    auto* saleoff = SaleoffController::instance;
    const DataSaleoff data = saleoff ? saleoff->GetDataSaleoff() : DataSaleoff{};
    // Remembered so that the one-second check reruns Init only on a change; otherwise it would
    // reset the countdown each second.
    shownStatus_ = data.status;
    // Status 1 runs the countdown, whose text Update writes; status 2 shows the fixed label; any
    // other status hides the button.
    isRun = data.status == 1;
    curTime = data.remainTime;
    button_->SetActive(data.status == 1 || data.status == 2);
    if (data.status == 2) eng::SetLabel(textBtnSaleoff_, kFlashSale);
}

void ButtonSaleoff::Update(float dt) {
    if (!isRun) return;
    curTime -= dt;
    if (curTime <= 0.0) {
        // The label switches at once, without waiting for the next status check.
        isRun = false;
        eng::SetLabel(textBtnSaleoff_, kFlashSale);
        return;
    }
    // Rounded up, so 0.4 seconds left still counts as 1 and the countdown does not show zero while
    // it runs.
    eng::SetLabel(textBtnSaleoff_,
                  StarterPackIcon::FormatCountdown(static_cast<int64_t>(std::ceil(curTime))));
}

void ButtonSaleoff::OnClick() {
    if (auto* popup = PopupSaleoff::instance) popup->Show();
}

}  // namespace glim
