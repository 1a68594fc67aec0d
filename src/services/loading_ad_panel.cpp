/*
 * Shows and times the overlay that covers the screen around an advert. Each panel enters itself in
 * a shared list in Awake and leaves it in OnDestroy; OfActiveScene and CloseAll work from that
 * list. ShowPanel opens the overlay and starts a sequence that ends by revealing the close button,
 * while CloseLoadingAds stops that sequence, hides the overlay and lets the music continue.
 */
#include "services/loading_ad_panel.h"

#include <algorithm>
#include <vector>

#include "engine/node.h"
#include "engine/scene_manager.h"
#include "engine/screen_layout.h"
#include "platform/log.h"
#include "services/ad_controller.h"
#include "services/sound_controller.h"

namespace glim {

namespace {
// The overlays that exist, in the order their layers made them.
std::vector<LoadingAdPanel*>& Live() {
    static std::vector<LoadingAdPanel*> panels;
    return panels;
}
}  // namespace

LoadingAdPanel* LoadingAdPanel::Create(eng::Node* parent) {
    eng::Node* holder = parent->CreateUIChild("LoadingAdPanel");
    // Anchors at opposite corners with no extra size stretch the holder over its whole parent.
    holder->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    holder->SetSizeDelta({0.0f, 0.0f});
    return holder->AddComponent<LoadingAdPanel>();
}

void LoadingAdPanel::Awake() {
    Live().push_back(this);
    // The nodes looked up below come from the layout, so it has to be adopted first.
    eng::AdoptLayout(node(), kLayout, kNodes);
    overlay_ = eng::FindNamed(node(), "loadingAdPanel");
    objCloseBtn = eng::FindNamed(node(), "objCloseBtn");
    closeClick_ = eng::OnClick(objCloseBtn, [this] { OnCloseClicked(); });
    overlay_->SetActive(false);
}

void LoadingAdPanel::OnDestroy() {
    std::erase(Live(), this);
}

LoadingAdPanel* LoadingAdPanel::OfActiveScene(const Services& services) {
    eng::Node* scene = services.scenes ? services.scenes->activeRoot() : nullptr;
    for (auto* panel : Live()) {
        // Panels are matched by their root node, so one that belongs to another scene is passed
        // over.
        if (scene != nullptr && panel->node()->Root() == scene) return panel;
    }
    return nullptr;
}

void LoadingAdPanel::CloseAll() {
    // A copy, so the loop stays valid if closing a panel changes the list.
    const auto panels = Live();
    for (auto* panel : panels) panel->CloseLoadingAds();
}

bool LoadingAdPanel::IsShowing() const {
    return overlay_->activeInHierarchy();
}

void LoadingAdPanel::Open() {
    // Waits from an earlier opening are stopped first; a leftover one could reveal the close
    // button too early.
    node()->StopAllSequences();
    node()->SetAsLastSibling();
    overlay_->SetActive(true);
    objCloseBtn->SetActive(false);
}

void LoadingAdPanel::ShowPanel(InterstitialPlacementName placement) {
    Open();
    node()->StartSequence(ShowInterstitial(placement));
}

void LoadingAdPanel::ShowPanel() {
    Open();
    node()->StartSequence(ShowRewarded());
}

eng::Sequence LoadingAdPanel::ShowInterstitial(InterstitialPlacementName placement) {
    SetActionSource(placement);
    co_await eng::Wait(delayTime);
    // Looked up after the wait, since the controller may have gone in the meantime.
    auto* ads = AdController::instance;
    if (ads == nullptr) {
        plat::Log().warn("Adverts: no ad controller to show the interstitial");
        CloseLoadingAds();
        co_return;
    }
    ads->ShowInterstitialAd(placement);
    co_await eng::Wait(1.0);
    objCloseBtn->SetActive(true);
}

eng::Sequence LoadingAdPanel::ShowRewarded() {
    co_await eng::Wait(1.0);
    objCloseBtn->SetActive(true);
}

void LoadingAdPanel::CloseLoadingAds() {
    node()->StopAllSequences();
    overlay_->SetActive(false);
    if (auto* sound = SoundController::instance) sound->ContinueMusic();
}

void LoadingAdPanel::OnCloseClicked() {
    // Only the player's press is reported to the ad controller; closing through CloseAll or
    // CloseLoadingAds alone is not.
    CloseLoadingAds();
    if (auto* ads = AdController::instance) ads->OnLoadingOverlayClosed();
}

}  // namespace glim
