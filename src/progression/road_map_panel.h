#pragma once
// The roadmap panel over the home screen: its opening and closing animations and sounds, the
// currency counters that slide in while a claim's currency flies, the VIP offer button (hidden
// for VIP players, whose list then reaches further down), the close button and the back key.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/signal.h"
#include "state/services.h"

namespace eng {
class Animator;
class Node;
}  // namespace eng

namespace glim {

class RoadMapPanel : public eng::Component {
  public:
    static RoadMapPanel* instance;
    // Raised when the panel starts closing.
    static eng::Signal<> OnCloseRoadmap;
    // SubscriptionOpenAction.ClickRoadmap.
    static constexpr int kClickRoadmap = 3;
    // How long the counters stay in after a claim.
    static constexpr double kCurrencySeconds = 2.0;

    explicit RoadMapPanel(const Services& services) : services_(services) {}
    ~RoadMapPanel() override;

    eng::Node* btnPremium = nullptr;
    eng::Node* btnClose = nullptr;
    eng::Node* ObjCurrency = nullptr;
    // The list's frame.
    eng::Node* rectTransformList = nullptr;
    // Reopen this panel after a VIP purchase made from it.
    bool isReOpen = false;
    // The roadmap tutorial's hand has been placed during this opening.
    bool isShowHandTut = false;
    eng::Animator* animator = nullptr;
    // A claim's currency is on show: the counters are in, the VIP button waits.
    bool isClaiming = false;

    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

    // Shows the panel (the controller's OpenRoadmapPanel calls this).
    void Show();
    void ClosePanel();
    void OnlickButtonPremium();
    // At the end of the close animation.
    void CheckShowInterstitial();
    void Disable();
    void ShowCurrency();
    bool IsOpen() const;
    // Flies `amount` of "SOFT" or "HARD", already paid, from `from` into its counter.
    void FlyCurrency(eng::Node* from, const std::string& type, int amount);

  private:
    void ApplyVipLayout();

    Services services_;
    eng::Subscriptions subs_;
    uint64_t backHandler_ = 0;
    bool backPending_ = false;
    bool closing_ = false;
    float listBottom_ = 0.0f;
    uint64_t currencyTimer_ = 0;
};

}  // namespace glim
