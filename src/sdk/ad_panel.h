#pragma once
// The advert network's screens: the full-screen advert (countdown, close button) over
// everything, and the banner strip at the bottom. Drives the network's clock with real frame
// time, so adverts count down while game time is paused.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "sdk/sim_ad_network.h"

namespace eng {
class Node;
}

namespace sdk {

class AdPanel : public eng::Component {
  public:
    // Banner height in reference units: 50 dp on the 375 dp wide reference phone.
    static constexpr float kBannerHeight = 100.0f;

    static constexpr const char* kLayout = "screens/sdk/advert.json";
    static constexpr std::array kNodes{"adPanel",       "adBody",   "adTitle",      "adCountdown",
                                       "adCloseButton", "adBanner", "adBannerStrip"};

    // layout: the screen file; empty, missing or incomplete means the built-in panel.
    explicit AdPanel(SimAdNetwork& network, std::string layout = kLayout)
        : network_(network), layout_(std::move(layout)) {}

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    void BuildBuiltIn(eng::Node* root);
    void Sync();

    SimAdNetwork& network_;
    std::string layout_;
    eng::Node* advert_ = nullptr;
    eng::Node* title_ = nullptr;
    eng::Node* body_ = nullptr;
    eng::Node* countdown_ = nullptr;
    eng::Node* close_ = nullptr;
    eng::Node* banner_ = nullptr;
    eng::Subscriptions clicks_;
    float saved_time_scale_ = 1.0f;
};

}  // namespace sdk
