#pragma once
// The login calendar's claim popup: the day's reward, claimed as it is or doubled by watching
// a rewarded advert (the doubled amount counts up before the popup closes).
#include <array>
#include <functional>

#include "engine/component.h"
#include "engine/connection.h"
#include "progression/daily_flight.h"
#include "state/records/daily_reward.h"

namespace eng {
class Node;
}

namespace glim {

class PopupClaimReward : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/claim_reward.json";
    static constexpr std::array kNodes{"popupCongration", "claimContent", "imageReward", "txtValue",
                                       "btnClaim",        "btnX2Claim",   "btnX2Disable"};

    // `onClaimed` runs once the claim is stored and the popup has closed.
    explicit PopupClaimReward(std::function<void()> onClaimed) : onClaimed_(std::move(onClaimed)) {}

    void Awake() override;
    void FixedUpdate(float dt) override;

    void Init(const RewardDailyLogin& reward);
    void OnClaim();
    void OnWatchVideoX2Claim();
    // The popup closes after a claim of `value`.
    void ClaimDone(int value);
    bool IsOpen() const;

    RewardDailyLogin currentDailyReward;
    bool isIncrease = false;
    float currentReward = 0.0f;
    float newReward = 0.0f;

  private:
    void SetButtons(bool on);
    void ShowValue(int value);

    std::function<void()> onClaimed_;
    DailyFlight flight_;
    eng::Node* popup_ = nullptr;
    eng::Node* content_ = nullptr;
    eng::Node* imageReward_ = nullptr;
    eng::Node* txtValue_ = nullptr;
    eng::Node* btnClaim_ = nullptr;
    eng::Node* btnX2Claim_ = nullptr;
    eng::Node* btnX2Disable_ = nullptr;
    eng::Subscriptions clicks_;
};

}  // namespace glim
