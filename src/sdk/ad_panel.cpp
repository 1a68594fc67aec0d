/*
 * Shows what the simulated advert network reports and passes clicks back to it. Awake adopts the
 * layout file or builds the same named nodes in code, then connects the buttons and the game pause
 * handler. Each Update advances the network first and then copies its state to the nodes, so the
 * screen holds no advert state of its own. The network is kept by reference and must outlive the
 * panel.
 */
#include "sdk/ad_panel.h"

#include <cmath>
#include <string>

#include "engine/button.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/time.h"
#include "platform/clamp_int.h"

namespace sdk {

void AdPanel::Awake() {
    eng::Node* root = node();
    eng::SetUpPanelRoot(root, eng::kPanelSortingOrder);
    // An incomplete layout is refused as a whole. The lookups below rely on this, because Sync
    // uses their results without null checks.
    if (!eng::AdoptLayout(root, layout_, kNodes, eng::IfIncomplete::Refuse)) BuildBuiltIn(root);
    advert_ = eng::FindNamed(root, "adPanel");
    body_ = eng::FindNamed(root, "adBody");
    title_ = eng::FindNamed(root, "adTitle");
    countdown_ = eng::FindNamed(root, "adCountdown");
    close_ = eng::FindNamed(root, "adCloseButton");
    banner_ = eng::FindNamed(root, "adBanner");
    clicks_ += eng::OnClick(body_, [this] { network_.ClickAdvert(); });
    clicks_ += eng::OnClick(close_, [this] { network_.CloseAdvert(); });
    clicks_ +=
        eng::OnClick(eng::FindNamed(root, "adBannerStrip"), [this] { network_.ClickBanner(); });

    // The pause-the-game option stops game time; the advert keeps counting on real time.
    network_.SetGamePauseHandler([this](bool paused) {
        if (paused) {
            // Remembers the current scale instead of assuming 1, so slowed or sped-up game time
            // comes back as it was. Pause and resume must alternate: a second pause in a row would
            // save 0.
            saved_time_scale_ = eng::Time::timeScale();
            eng::Time::SetTimeScale(0.0f);
        } else {
            eng::Time::SetTimeScale(saved_time_scale_);
        }
    });
    Sync();
}

// Must create every name listed in kNodes, since Awake looks them up the same way for either
// source. The empty labels get their text from Sync.
void AdPanel::BuildBuiltIn(eng::Node* root) {
    eng::Node* advert =
        MakeBox(root, "adPanel", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.05f, 0.05f, 0.08f, 1.0f});
    eng::Node* body =
        MakeBox(advert, "adBody", {0.08f, 0.25f}, {0.92f, 0.8f}, {0.55f, 0.3f, 0.75f, 1.0f});
    MakeLabel(body, "adBodyText", "", 44);
    MakeLabel(MakeBox(advert, "adTitle", {0.08f, 0.82f}, {0.7f, 0.9f}, eng::Color::Clear()),
              "adTitleText", "", 34);
    MakeLabel(MakeBox(advert, "adCountdown", {0.08f, 0.12f}, {0.92f, 0.2f}, eng::Color::Clear()),
              "adCountdownText", "", 36);
    MakeButton(advert, "adCloseButton", "X", {0.82f, 0.9f}, {0.96f, 0.97f},
               {0.3f, 0.3f, 0.3f, 1.0f});

    eng::Node* banner = root->CreateUIChild("adBanner");
    banner->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    banner->SetPivot({0.5f, 0.0f});
    // The anchors span the full width, so the 0 adds no extra width and only the height is fixed.
    banner->SetSizeDelta({0.0f, kBannerHeight});
    banner->SetAnchoredPosition({0.0f, 0.0f});
    eng::Node* strip =
        MakeBox(banner, "adBannerStrip", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f});
    MakeLabel(strip, "adBannerText", "Advert", 30, eng::Color::Black());
}

void AdPanel::Update(float) {
    network_.Update(eng::Time::unscaledDeltaTime());
    Sync();
}

void AdPanel::OnDestroy() {
    // Closed while the handler is still set, so game time stopped by the advert runs again.
    if (network_.Showing() != SimAdNetwork::FullScreen::None) network_.CloseAdvert();
    // The handler captures `this`, so it must be gone before the panel is.
    network_.SetGamePauseHandler(nullptr);
}

void AdPanel::Sync() {
    using FullScreen = SimAdNetwork::FullScreen;
    const FullScreen showing = network_.Showing();
    advert_->SetActive(showing != FullScreen::None);
    // The banner gives way to a full-screen advert and comes back when that closes, if the network
    // still wants it visible.
    banner_->SetActive(network_.BannerVisible() && showing == FullScreen::None);
    const bool top = network_.BannerPlacement() == plat::BannerPosition::Top;
    // Anchor and pivot move together: both at 1 hang the strip from the top edge, both at 0 stand
    // it on the bottom edge. Moving only one would push the strip off the screen or away from its
    // edge.
    banner_->SetAnchors({0.0f, top ? 1.0f : 0.0f}, {1.0f, top ? 1.0f : 0.0f});
    banner_->SetPivot({0.5f, top ? 1.0f : 0.0f});
    if (showing == FullScreen::None) return;
    const double remaining = network_.RemainingSeconds();
    // Rounds up so the text never reaches zero early: 4.2 s left shows 5 and 0.3 s shows 1, and
    // "Reward granted" appears only when no time remains.
    const int seconds = plat::ClampToInt<int>(std::ceil(remaining));
    const bool rewarded = showing == FullScreen::Rewarded;
    SetLabel(title_, rewarded ? "Rewarded advert" : "Advert");
    SetLabel(body_, network_.NetworkName() + " - " + network_.ShowingPlacement() +
                        (network_.Personalised() ? "" : " (not personalised)"));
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
