#include "services/loading_ad_panel.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/button.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/scene_manager.h"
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
    std::unique_ptr<eng::Node> root = eng::LoadLayout(kLayout);
    root->SetName("loadingAdPanel");
    if (root->FindDeep("objCloseBtn") == nullptr) {
        plat::Log().warn("{}: no objCloseBtn; the loading overlay closes only with its advert",
                         kLayout);
    }
    eng::Node* node = parent->AddChild(std::move(root));
    auto* panel = node->AddComponent<LoadingAdPanel>();
    node->SetActive(false);
    return panel;
}

void LoadingAdPanel::Awake() {
    Live().push_back(this);
    objCloseBtn = node()->FindDeep("objCloseBtn");
    if (objCloseBtn == nullptr) return;
    auto* button = objCloseBtn->GetComponent<eng::Button>();
    if (button == nullptr) button = objCloseBtn->AddComponent<eng::Button>();
    button->onClick.Add([this] { OnCloseClicked(); });
}

void LoadingAdPanel::OnDestroy() {
    std::erase(Live(), this);
}

LoadingAdPanel* LoadingAdPanel::OfActiveScene(const Services& services) {
    eng::Node* scene = services.scenes ? services.scenes->activeRoot() : nullptr;
    for (auto* panel : Live()) {
        if (scene != nullptr && panel->node()->Root() == scene) return panel;
    }
    return nullptr;
}

void LoadingAdPanel::CloseAll() {
    const auto panels = Live();
    for (auto* panel : panels) panel->CloseLoadingAds();
}

bool LoadingAdPanel::IsShowing() const {
    return node()->activeSelf();
}

void LoadingAdPanel::Open() {
    node()->SetActive(true);
    node()->SetAsLastSibling();
    if (objCloseBtn != nullptr) objCloseBtn->SetActive(false);
    node()->StopAllSequences();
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
    if (auto* ads = AdController::instance) {
        ads->ShowInterstitialAd(placement);
    } else {
        plat::Log().warn("Adverts: no ad controller to show the interstitial");
        CloseLoadingAds();
        co_return;
    }
    co_await eng::Wait(1.0);
    if (objCloseBtn != nullptr) objCloseBtn->SetActive(true);
}

eng::Sequence LoadingAdPanel::ShowRewarded() {
    co_await eng::Wait(1.0);
    if (objCloseBtn != nullptr) objCloseBtn->SetActive(true);
}

void LoadingAdPanel::CloseLoadingAds() {
    // Deactivating ends the waits of ShowPanel with it.
    node()->SetActive(false);
    if (auto* sound = SoundController::instance) sound->ContinueMusic();
}

void LoadingAdPanel::OnCloseClicked() {
    CloseLoadingAds();
    if (auto* ads = AdController::instance) ads->OnLoadingOverlayClosed();
}

}  // namespace glim
