/*
 * Runs the rating request as a small popup flow over one shared backdrop. Awake wires the layout's
 * buttons and offers Show through a verdict hook; Show opens the first popup, the answers swap
 * popups, and the rating, feedback and later buttons all end in CloseRateUs. The root node's
 * active flag is the only record that a request is on screen, and it stays set until the closing
 * fade has finished.
 */
#include "services/rate_us_controller.h"

#include "competition/verdict_hooks.h"
#include "engine/ease.h"
#include "engine/node.h"
#include "engine/scene_manager.h"
#include "engine/screen_layout.h"
#include "engine/tween.h"
#include "platform/device.h"
#include "platform/help_desk.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "services/service_calls.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/keys.h"
#include "state/scene_names.h"

namespace glim {

RateUsController* RateUsController::instance = nullptr;

RateUsController::~RateUsController() {
    Release();
}

void RateUsController::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    root_ = eng::FindNamed(root, "rateUs");
    backdrop_ = eng::FindNamed(root, "rateBackdrop");
    // The order matters because the other methods pick popups by index: 0 is the question, 1 the
    // stars, 2 the feedback, 3 the quick layout.
    popups_ = {eng::FindNamed(root, "popupRateStep1"), eng::FindNamed(root, "popupRateStars"),
               eng::FindNamed(root, "popupFeedback"), eng::FindNamed(root, "popupRateQuick")};
    for (eng::Node* popup : popups_) popup->SetActive(false);
    root_->SetActive(false);
    auto on = [this, root](const char* button, std::function<void()> action) {
        clicks_ += eng::OnClick(eng::FindNamed(root, button), std::move(action));
    };
    // Variant 1: the question, then the stars for a yes or the feedback for a no.
    on("btnYesLike", [this] { EventClickYes(); });
    on("btnNoLike", [this] { EventClickNo(); });
    on("btnRate5Star", [this] { UserRating(); });
    on("btnSendFeedback", [this] { EventSendFeedback(); });
    // Variant 2: the stars and the feedback side by side.
    on("btnQuickRate", [this] { UserRating(); });
    on("btnQuickFeedback", [this] { EventSendFeedback(); });
    for (const char* later : {"btnRateLater", "btnFeedbackLater", "btnQuickClose"}) {
        on(later, [this] { CloseRateUs(); });
    }
    // A later object still has working buttons, but the slot and the hook stay with the first.
    if (instance != nullptr) return;
    instance = this;
    VerdictHooks::Get().showRatingRequest = [this](int variant) { Show(variant); };
}

void RateUsController::Start() {
    if (services_.scenes != nullptr) scene = services_.scenes->activeSceneName();
}

void RateUsController::OnDestroy() {
    Release();
}

void RateUsController::Release() {
    // Runs from both OnDestroy and the destructor. The second call finds the slot no longer its
    // own and returns, so it cannot clear a hook that a newer object has set.
    if (instance != this) return;
    instance = nullptr;
    VerdictHooks::Get().showRatingRequest = nullptr;
}

bool RateUsController::InGamePlay() const {
    return scene == kSceneGamePlay;
}

bool RateUsController::IsShowing() const {
    return root_ != nullptr && root_->activeSelf();
}

// Ignored while a request is visible, including the 0.2 s in which one is fading out. Variant 1
// opens popups_[0]; 2, or a stray 0, opens popups_[3].
void RateUsController::Show(int variant) {
    if (IsShowing()) return;
    popupRateStep1 = variant == 1 ? popups_[0] : popups_[3];
    root_->SetActive(true);
    backdrop_->KillTweens();
    backdrop_->SetAlpha(0.0f);
    backdrop_->RunTween(eng::tween::FadeTo(1.0f, kOpenSeconds));
    OpenPopup(popupRateStep1);
    if (InGamePlay()) ReportEvent(ev::rate_show_do_you_like);
}

void RateUsController::OpenPopup(eng::Node* popup) {
    if (popup == nullptr) return;
    PlayEffect(SoundController::open_popup);
    // Drops a closing tween that may still be running, since its end would hide the popup being
    // opened.
    popup->KillTweens();
    popup->SetActive(true);
    popup->SetScale(0.0f);
    popup->RunTween(eng::tween::ScaleTo(1.0f, kOpenSeconds).WithEase(eng::Ease::OutBack));
}

void RateUsController::ClosePopup(eng::Node* popup) {
    // Popups that are not open are skipped, which lets CloseRateUs pass all four without checking
    // which one is showing.
    if (popup == nullptr || !popup->activeSelf()) return;
    // The tween's callback may run after the node is gone, so it holds a checked reference instead
    // of the raw pointer.
    eng::NodeRef ref = popup->Ref();
    popup->KillTweens();
    popup->RunTween(eng::tween::ScaleTo(0.0f, kCloseSeconds).OnDone([ref] {
        if (ref) ref->SetActive(false);
    }));
}

void RateUsController::EventClickYes() {
    ReportEvent(ev::rate_yes_like);
    ClosePopup(popups_[0]);
    OpenPopup(popups_[1]);
}

void RateUsController::EventClickNo() {
    ReportEvent(ev::rate_no_like);
    ClosePopup(popups_[0]);
    OpenPopup(popups_[2]);
}

void RateUsController::EventSendFeedback() {
    ReportEvent(ev::rate_send_feedback);
    // The flow closes whether or not the form opened; a failure only leaves a warning in the log.
    if (services_.helpDesk == nullptr || !services_.helpDesk->OpenFeedbackForm()) {
        plat::Log().warn("RateUs: the feedback form could not be opened");
    }
    CloseRateUs();
}

void RateUsController::UserRating() {
    const std::string page = services_.settings != nullptr
                                 ? services_.settings->GetString(setting::kStoreListingUrl)
                                 : std::string();
    // The checks run left to right, so OpenUrl is reached only with a device and a non-empty
    // address.
    if (services_.device == nullptr || page.empty() || !services_.device->OpenUrl(page)) {
        plat::Log().warn("RateUs: the store page could not be opened");
    }
    ReportEvent(InGamePlay() ? ev::rate_5star : ev::rate_5star_setting);
    CloseRateUs();
}

void RateUsController::CloseRateUs() {
    if (!IsShowing()) return;
    PlayEffect(SoundController::close_popup);
    for (eng::Node* popup : popups_) ClosePopup(popup);
    eng::NodeRef root = root_->Ref();
    backdrop_->KillTweens();
    // The fade lasts as long as the popups' shrinking, so the root is switched off only when both
    // have played out.
    backdrop_->RunTween(eng::tween::FadeTo(0.0f, kCloseSeconds).OnDone([root] {
        if (root) root->SetActive(false);
    }));
}

}  // namespace glim
