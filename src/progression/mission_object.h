#pragma once
// One task row of the daily-missions panel: title, reward, progress bar, claim button and the
// complete tick. It shows a row of the missions model; the claim goes to the panel.
#include <array>
#include <functional>

#include "engine/component.h"
#include "engine/connection.h"
#include "progression/daily_missions.h"

namespace eng {
class Node;
}

namespace glim {

class MissionObject : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/mission_object.json";
    static constexpr std::array kNodes{
        "missionObject", "title",        "rewardValue",  "objSoft",      "objHard",
        "progressBar",   "progressFill", "progressText", "completeIcon", "claimButton"};

    // `onClaim` runs when the claim button is pressed.
    explicit MissionObject(std::function<void()> onClaim) : onClaim_(std::move(onClaim)) {}

    void Awake() override;
    // Binds the row.
    void LoadData(const DailyMissions::Row& row);

    // The reward's icon (cash or gem), where its coins fly from.
    eng::Node* RewardIcon() const { return soft_ ? objSoft_ : objHard_; }

    int currentProgress = 0;
    int requireProgress = 0;
    bool isClaim = false;

  private:
    std::function<void()> onClaim_;
    bool soft_ = true;
    eng::Node* title_ = nullptr;
    eng::Node* rewardValue_ = nullptr;
    eng::Node* objSoft_ = nullptr;
    eng::Node* objHard_ = nullptr;
    eng::Node* progressBar_ = nullptr;
    eng::Node* progressFill_ = nullptr;
    eng::Node* progressText_ = nullptr;
    eng::Node* completeIcon_ = nullptr;
    eng::Node* claimButton_ = nullptr;
    eng::Connection claimClick_;
};

}  // namespace glim
