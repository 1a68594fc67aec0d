/*
 * Runs the home screen's panels: opens and closes popups with their sounds, tracks which area is
 * open and turns the back key into the exit popup. Awake looks up the bars and buttons of its own
 * layout; BindPanels, run by the scene or at the latest by Start, finds the popups and creates the
 * advert overlay. The shop and purchase panels are reached through HomeHooks slots, so a call
 * works whether or not a slot is filled. Closing the shop ends with the interstitial check, which
 * hands over to the advert overlay.
 */
#include "menus/ui_menu_controller.h"

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/screen_layout.h"
#include "menus/button_back.h"
#include "menus/home_hooks.h"
#include "menus/home_sound.h"
#include "menus/panel_inset_layout.h"
#include "platform/help_desk.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "services/ad_controller.h"
#include "services/loading_ad_panel.h"
#include "state/keys.h"
#include "state/remote_config_controller.h"

namespace glim {

UIMenuController* UIMenuController::instance = nullptr;

namespace {
// The order the currency bars take above every panel.
constexpr int kBarsOnTopOrder = 500;
}  // namespace

UIMenuController::~UIMenuController() {
    if (instance == this) instance = nullptr;
    // The handler captures `this`, so it has to go before the object does; the engine may already
    // be gone, and 0 means none was registered.
    if (auto* engine = eng::Engine::Current(); engine && backHandler_) {
        engine->input().RemoveBackHandler(backHandler_);
    }
}

void UIMenuController::Awake() {
    // Only the first controller becomes `instance`; a later one still wires its own buttons and
    // back key.
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    homeScreen = eng::FindNamed(root, "homeScreen");
    topBar = eng::FindNamed(root, "topBar");
    softCurrencyBar = eng::FindNamed(root, "softCurrencyBar");
    hardCurrencyBar = eng::FindNamed(root, "hardCurrencyBar");
    playerAvatar = {eng::FindNamed(root, "playerAvatarImage")};
    subs_ += eng::OnClick(eng::FindNamed(root, "addGemButton"), [this] { AddGemOnClick(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "addCashButton"), [this] { AddCashOnClick(); });
    subs_ +=
        eng::OnClick(eng::FindNamed(root, "shopButton"), [this] { ShopBottomButtonOnClick(); });
    if (auto* engine = eng::Engine::Current()) {
        backHandler_ = engine->input().AddBackHandler(root, [this] { BackKey(); });
    }
}

// Calling this again refreshes the popup pointers but keeps the overlay already created.
void UIMenuController::BindPanels() {
    eng::Node* root = node();
    popupExitGame = eng::FindNamed(root, "popupExitGame");
    findCompetitorPanel = eng::FindNamed(root, "findCompetitorPanel");
    popupConfirmChangeTopic = eng::FindNamed(root, "popupConfirmChangeTopic");
    // The advert overlay covers every popup: it comes last.
    if (loadingAdPanel == nullptr) loadingAdPanel = LoadingAdPanel::Create(root);
    ApplySafeArea();
}

void UIMenuController::Start() {
    // A null exit popup is taken to mean that BindPanels has not run yet.
    if (popupExitGame == nullptr) BindPanels();
    stateMenu = STATE_MENU::Menu;
}

void UIMenuController::BackKey() {
    // Decided on the screen as the key found it; the popup opens with the next update.
    if (stateMenu == STATE_MENU::Menu && !ButtonBack::AnyActive()) exitPending_ = true;
}

void UIMenuController::Update(float) {
    // Several presses before one update count as one, and the request is dropped even when the
    // popup is missing or already open.
    if (!exitPending_) return;
    exitPending_ = false;
    if (popupExitGame && !popupExitGame->activeSelf()) ShowPanel(popupExitGame);
}

void UIMenuController::ShowPanel(eng::Node* panel) {
    if (panel == nullptr) return;
    PlaySfx(panel == findCompetitorPanel ? SoundController::open_popup_find
                                         : SoundController::open_popup);
    // The `eng::` prefix is needed: without it the name would resolve to this method and recurse
    // forever.
    eng::ShowPanel(panel);
}

void UIMenuController::ClosePanel(eng::Node* panel) {
    if (panel == nullptr) return;
    PlaySfx(SoundController::close_popup);
    eng::ClosePanel(panel);
}

void UIMenuController::OpenPopup(eng::Node* panel) {
    if (instance != nullptr) {
        instance->ShowPanel(panel);
    } else {
        eng::ShowPanel(panel);
    }
}

void UIMenuController::ClosePopup(eng::Node* panel) {
    if (instance != nullptr) {
        instance->ClosePanel(panel);
    } else {
        eng::ClosePanel(panel);
    }
}

void UIMenuController::ShowShopPanel(int actionSource) {
    HomeHooks& hooks = HomeHooks::Get();
    // Leaving before the sound and the state change keeps `stateMenu` as it was, so the back key
    // goes on working as before.
    if (!hooks.showShop) {
        plat::Log().info("The shop is not in the game yet; its button does nothing");
        return;
    }
    // With the daily missions open, the bars drop to order 0 while the shop is up; CloseShopPanel
    // lifts them again.
    if (hooks.dailyMissionsOpen && hooks.dailyMissionsOpen()) SetCurrencyBarsOnTop(false);
    PlaySfx(SoundController::open_popup);
    hooks.showShop(actionSource);
    stateMenu = STATE_MENU::Shop;
}

void UIMenuController::CloseShopPanel() {
    HomeHooks& hooks = HomeHooks::Get();
    if (hooks.dailyMissionsOpen && hooks.dailyMissionsOpen()) SetCurrencyBarsOnTop(true);
    PlaySfx(SoundController::close_popup);
    if (hooks.closeShop) hooks.closeShop();
    stateMenu = STATE_MENU::Menu;
    // The text is what the ad controller checks for availability, the enum is what the overlay
    // receives.
    CheckShowInterstitial("Shop_Back", InterstitialPlacementName::HomeShopClose);
}

namespace {

// The purchase panels belong to the store; until they are in, a call says so once.
template <typename Slot, typename... Args>
void Forward(const Slot& slot, const char* what, Args&&... args) {
    if (slot) {
        slot(std::forward<Args>(args)...);
    } else {
        plat::Log().info("home: the {} is not in the game yet; skipped", what);
    }
}

}  // namespace

void UIMenuController::ShowCongratulationPanel(int value, const std::string& typeCurrency) {
    Forward(HomeHooks::Get().showCongratulationPanel, "purchase congratulation", value,
            typeCurrency);
}

void UIMenuController::CloseCongratulationPanel() {
    Forward(HomeHooks::Get().closeCongratulationPanel, "purchase congratulation");
}

void UIMenuController::ShowFailedPanel() {
    // The loading overlay never stays behind the failure.
    CloseLoadingPanel();
    Forward(HomeHooks::Get().showFailedPanel, "purchase failure panel");
}

void UIMenuController::CloseFailedPanel() {
    Forward(HomeHooks::Get().closeFailedPanel, "purchase failure panel");
}

void UIMenuController::ShowLoadingPanel() {
    Forward(HomeHooks::Get().showLoadingPanel, "purchase loading overlay");
}

void UIMenuController::CloseLoadingPanel() {
    Forward(HomeHooks::Get().closeLoadingPanel, "purchase loading overlay");
}

void UIMenuController::ShowRestoreResult(const std::string& text) {
    Forward(HomeHooks::Get().showRestoreResult, "restore result", text);
}

void UIMenuController::CheckShowInterstitial(const std::string& placementName,
                                             InterstitialPlacementName placement) {
    // Each check can end the attempt quietly, and without preferences the player counts as not
    // having the full version. The remote switch must be exactly 1; other values mean off.
    if (services_.preferences && services_.preferences->GetBool(pref::kFullVersion, false)) return;
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr || remote->activeInterstitial != 1) return;
    AdController* ads = AdController::instance;
    if (ads == nullptr || !ads->InterstitialAdAvailable(placementName)) return;
    if (loadingAdPanel) loadingAdPanel->ShowPanel(placement);
}

void UIMenuController::CloseLoadingAds() {
    if (loadingAdPanel) loadingAdPanel->CloseLoadingAds();
}

void UIMenuController::ApplySafeArea() {
    // Starting from the topmost parent reaches popups outside this node's subtree; including
    // inactive ones gives a hidden popup its insets before it is shown.
    eng::Node* top = node();
    while (top->parent() != nullptr) top = top->parent();
    for (auto* inset : top->GetComponentsInChildren<PanelInsetLayout>(/*includeInactive=*/true)) {
        inset->UpdateLayout();
    }
}

void UIMenuController::ClickFeedback() {
    // A missing help desk and a form that fails to open both end in the same warning.
    if (services_.helpDesk == nullptr || !services_.helpDesk->OpenFeedbackForm()) {
        plat::Log().warn("The feedback form could not be opened");
    }
}

void UIMenuController::SetCurrencyBarsOnTop(bool onTop) {
    for (eng::Node* bar : {softCurrencyBar, hardCurrencyBar}) {
        if (bar == nullptr) continue;
        auto* canvas = bar->GetComponent<eng::Canvas>();
        // A bar gets its own canvas the first time this runs; later calls only change the order,
        // 500 on top and 0 otherwise.
        if (canvas == nullptr) canvas = bar->AddComponent<eng::Canvas>();
        canvas->sortingOrder = onTop ? kBarsOnTopOrder : 0;
    }
}

}  // namespace glim
