/*
 * Shows the first-launch hint on the home screen in two steps: Show opens the panel at once, and
 * the ShowHint sequence brings the hint up after a delay. The first instance publishes Show and
 * Hide through HomeHooks, and Release takes both hooks back when it goes.
 */
#include "menus/tutorial_main_menu.h"

#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/tween.h"
#include "menus/home_hooks.h"
#include "state/game_manager.h"

namespace glim {

TutorialMainMenu* TutorialMainMenu::instance = nullptr;

TutorialMainMenu::~TutorialMainMenu() {
    Release();
}

void TutorialMainMenu::Awake() {
    eng::AdoptLayout(node(), kLayout, kNodes);
    panel_ = eng::FindNamed(node(), "tutorialPanel");
    hint_ = eng::FindNamed(node(), "playHint");
    panel_->SetActive(false);
    if (instance != nullptr) return;
    instance = this;
    HomeHooks& hooks = HomeHooks::Get();
    hooks.showTutorialMainMenu = [this] { Show(); };
    hooks.hideTutorialMainMenu = [this] { Hide(); };
}

void TutorialMainMenu::OnDestroy() {
    Release();
}

void TutorialMainMenu::Release() {
    // Both OnDestroy and the destructor come here; the second call finds `instance` cleared and
    // does nothing.
    if (instance != this) return;
    instance = nullptr;
    HomeHooks::Get().showTutorialMainMenu = nullptr;
    HomeHooks::Get().hideTutorialMainMenu = nullptr;
}

float TutorialMainMenu::BottomOffset(float bannerHeight, float notchHeight) {
    // With a banner of 100 and a notch of 60 this gives 100 + 160 × -0.5 = 20.
    return bannerHeight + (bannerHeight + notchHeight) * -0.5f;
}

void TutorialMainMenu::Show() {
    // A repeated call must not hide the hint or start a second sequence.
    if (panel_->activeSelf()) return;
    hint_->SetActive(false);
    panel_->SetActive(true);
    // The sequence belongs to the panel: hiding it first cancels the hint.
    panel_->StartSequence(ShowHint());
}

void TutorialMainMenu::Hide() {
    panel_->SetActive(false);
}

eng::Sequence TutorialMainMenu::ShowHint() {
    co_await eng::Wait(kHintDelay);
    const eng::Vec2 at = hint_->anchoredPosition();
    hint_->SetAnchoredPosition(
        {at.x, BottomOffset(GameManager::GetBannerAdsHeight(), GameManager::GetNotchHeight())});
    hint_->SetActive(true);
    hint_->SetScale(0.0f);
    hint_->RunTween(eng::tween::ScaleTo(1.0f, 0.3f).WithEase(eng::Ease::OutBack));
}

}  // namespace glim
