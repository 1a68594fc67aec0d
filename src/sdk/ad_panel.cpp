#include "sdk/ad_panel.h"

#include <cmath>
#include <string>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/time.h"
#include "sdk/panel_builder.h"

namespace sdk {

void AdPanel::Awake() {
    eng::Node* root = node();
    root->MakeUI();
    root->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->SetSizeDelta({0.0f, 0.0f});
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->sortingOrder = kPanelSortingOrder;

    advert_ = MakeBox(root, "adPanel", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.05f, 0.05f, 0.08f, 1.0f});
    eng::Node* body =
        MakeBox(advert_, "adBody", {0.08f, 0.25f}, {0.92f, 0.8f}, {0.55f, 0.3f, 0.75f, 1.0f});
    MakeLabel(body, "adBodyText", "", 44);
    body_ = body;
    body->AddComponent<eng::Button>()->onClick.Add([this] { network_.ClickAdvert(); });
    title_ = MakeBox(advert_, "adTitle", {0.08f, 0.82f}, {0.7f, 0.9f}, eng::Color::Clear());
    MakeLabel(title_, "adTitleText", "", 34);
    countdown_ =
        MakeBox(advert_, "adCountdown", {0.08f, 0.12f}, {0.92f, 0.2f}, eng::Color::Clear());
    MakeLabel(countdown_, "adCountdownText", "", 36);
    close_ = MakeButton(advert_, "adCloseButton", "X", {0.82f, 0.9f}, {0.96f, 0.97f},
                        {0.3f, 0.3f, 0.3f, 1.0f})
                 ->node();
    close_->GetComponent<eng::Button>()->onClick.Add([this] { network_.CloseAdvert(); });

    banner_ = root->CreateUIChild("adBanner");
    banner_->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    banner_->SetPivot({0.5f, 0.0f});
    banner_->SetSizeDelta({0.0f, kBannerHeight});
    banner_->SetAnchoredPosition({0.0f, 0.0f});
    eng::Node* strip =
        MakeBox(banner_, "adBannerStrip", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f});
    MakeLabel(strip, "adBannerText", "Advert", 30, eng::Color::Black());
    strip->AddComponent<eng::Button>()->onClick.Add([this] { network_.ClickBanner(); });

    // The pause-the-game option stops game time; the advert keeps counting on real time.
    network_.SetGamePauseHandler([this](bool paused) {
        if (paused) {
            saved_time_scale_ = eng::Time::timeScale();
            eng::Time::SetTimeScale(0.0f);
        } else {
            eng::Time::SetTimeScale(saved_time_scale_);
        }
    });
    Sync();
}

void AdPanel::Update(float) {
    network_.Update(eng::Time::unscaledDeltaTime());
    Sync();
}

void AdPanel::OnDestroy() {
    network_.SetGamePauseHandler(nullptr);
    if (network_.Showing() != SimAdNetwork::FullScreen::None) network_.CloseAdvert();
}

void AdPanel::Sync() {
    using FullScreen = SimAdNetwork::FullScreen;
    const FullScreen showing = network_.Showing();
    advert_->SetActive(showing != FullScreen::None);
    banner_->SetActive(network_.BannerVisible() && showing == FullScreen::None);
    const bool top = network_.BannerPlacement() == plat::BannerPosition::Top;
    banner_->SetAnchors({0.0f, top ? 1.0f : 0.0f}, {1.0f, top ? 1.0f : 0.0f});
    banner_->SetPivot({0.5f, top ? 1.0f : 0.0f});
    if (showing == FullScreen::None) return;
    const double remaining = network_.RemainingSeconds();
    const int seconds = static_cast<int>(std::ceil(remaining));
    const bool rewarded = showing == FullScreen::Rewarded;
    SetLabel(title_, rewarded ? "Rewarded advert" : "Advert");
    SetLabel(body_, network_.NetworkName() + " - " + network_.ShowingPlacement());
    if (rewarded) {
        SetLabel(countdown_,
                 seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward granted");
    } else {
        SetLabel(countdown_, seconds > 0 ? std::to_string(seconds) : "");
    }
    // A rewarded advert may be left early (without its reward); an interstitial only at its end.
    close_->SetActive(rewarded || remaining <= 0.0);
}

}  // namespace sdk
