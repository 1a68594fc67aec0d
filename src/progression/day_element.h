#pragma once
// One day of the login calendar: its reward, its look for its status, and the tap that claims
// it (free, or early by advert).
#include <functional>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/geometry.h"
#include "progression/daily_login_controller.h"
#include "state/records/daily_reward.h"

namespace eng {
class Node;
}

namespace glim {

class ToolTips;

class DayElement : public eng::Component {
  public:
    // `onClaim` opens the claim popup for this day's reward; `isLastDay` shows the fixed prize
    // picture and message instead of the amount.
    DayElement(bool isLastDay, std::function<void(const RewardDailyLogin&)> onClaim)
        : isLastDay(isLastDay), onClaim_(std::move(onClaim)) {}

    void Awake() override;
    void Init(const RewardDailyLogin& data, DailyElementStatus status);
    void SetStatus(DailyElementStatus status);
    void OnClick();
    // The advert for an early claim was watched.
    void DoneWatchVideoNextClaim();

    bool isLastDay = false;
    DailyElementStatus currentStatus = DailyElementStatus::notClaim;
    RewardDailyLogin currentReward;

  private:
    void SetInteractable(bool on);

    std::function<void(const RewardDailyLogin&)> onClaim_;
    eng::Node* imgFrame_ = nullptr;
    eng::Node* imgCurrency_ = nullptr;
    eng::Node* txtValue_ = nullptr;
    eng::Node* txtDay_ = nullptr;
    eng::Node* txtMessage_ = nullptr;
    eng::Node* objClaimed_ = nullptr;
    eng::Node* objAds_ = nullptr;
    eng::Node* hand_ = nullptr;
    eng::Node* btnElement_ = nullptr;
    ToolTips* toolTip_ = nullptr;
    eng::Vec2 dayLabelHome_{};
    eng::Connection click_;
};

}  // namespace glim
