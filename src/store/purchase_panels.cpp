/*
 * Drives the purchase overlay and popups on behalf of the purchase controller. Awake finds the
 * nodes and hides the panels, OnEnable registers this object with IAPController, and from then on
 * the controller can call the Show and Close methods through the view interface. The loading
 * overlay is switched on and off directly, while the other panels open and close through the
 * shared panel animation. The node pointers are used without null checks in most places, so Awake
 * has to come first.
 */
#include "store/purchase_panels.h"

#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "store/iap_controller.h"

namespace glim {

void PurchasePanels::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    loading_ = eng::FindNamed(root, "loadingPurchasePanel");
    spinner_ = eng::FindNamed(root, "loadingPurchaseSpinner");
    congratulation_ = eng::FindNamed(root, "congratulationPanel");
    congratulationText_ = eng::FindNamed(root, "textContentPopupRewardPurchase");
    softIcon_ = eng::FindNamed(root, "objIconSoftPopupRewardPurchase");
    hardIcon_ = eng::FindNamed(root, "objIconHardPopupRewardPurchase");
    failed_ = eng::FindNamed(root, "failedPanel");
    restore_ = eng::FindNamed(root, "successRestorePurchase");
    // Hidden here whatever state the layout gives them, so a screen never starts with a purchase
    // panel showing.
    for (eng::Node* panel : {loading_, congratulation_, failed_, restore_}) panel->SetActive(false);
    clicks_ += eng::OnClick(eng::FindNamed(root, "btnCloseCongratulation"),
                            [this] { CloseCongratulationPanel(); });
    clicks_ += eng::OnClick(eng::FindNamed(root, "btnCloseFailed"), [this] { CloseFailedPanel(); });
    clicks_ += eng::OnClick(eng::FindNamed(root, "btnCloseRestore"),
                            [this] { eng::ClosePanel(restore_); });
}

void PurchasePanels::OnEnable() {
    // The returned connection is what keeps the registration. If there is no controller at this
    // moment, the screen stays unregistered until it is enabled again.
    if (auto* iap = IAPController::instance) registration_ = iap->SetPurchasePanels(this);
}

void PurchasePanels::OnDisable() {
    registration_.Disconnect();
}

// Scaling by dt gives one full turn per second at any frame rate: a step of 0.25 s takes 90 off
// the rotation.
void PurchasePanels::Update(float dt) {
    // The ring turns while the store works.
    if (loading_->activeInHierarchy()) spinner_->SetRotation(spinner_->rotation() - 360.0f * dt);
}

void PurchasePanels::ShowCongratulationPanel(int value, const std::string& typeCurrency) {
    // Anything other than "SOFT" is shown as gems, so 500 with "HARD" reads "You got 500 gems".
    const bool soft = typeCurrency == "SOFT";
    eng::SetLabel(congratulationText_,
                  "You got " + std::to_string(value) + (soft ? " cash" : " gems"));
    // Both icons are set each time, because the panel is reused and may still show the icon of the
    // previous purchase.
    softIcon_->SetActive(soft);
    hardIcon_->SetActive(!soft);
    eng::ShowPanel(congratulation_);
}

void PurchasePanels::CloseCongratulationPanel() {
    eng::ClosePanel(congratulation_);
}

void PurchasePanels::ShowFailedPanel() {
    // The wait is over once a failure is known, so the overlay must not stay up with the popup.
    loading_->SetActive(false);
    eng::ShowPanel(failed_);
}

void PurchasePanels::CloseFailedPanel() {
    eng::ClosePanel(failed_);
}

void PurchasePanels::ShowLoadingPanel() {
    loading_->SetActive(true);
}

void PurchasePanels::CloseLoadingPanel() {
    loading_->SetActive(false);
}

void PurchasePanels::ShowRestoreResult(const std::string& text) {
    loading_->SetActive(false);
    // The result is the second child of the popup's first child.
    if (eng::Node* content = restore_->Child(0)) eng::SetLabel(content->Child(1), text);
    eng::ShowPanel(restore_);
}

}  // namespace glim
