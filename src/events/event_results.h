#pragma once
// The popup that tells the player her final rank in an ended event and pays the band's
// reward when she claims it. The claim is stored by EventModeController before anything moves.
#include <array>
#include <functional>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/event_model.h"

namespace eng {
class SpriteCache;
}

namespace glim {

class EventResults : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/events/event_results.json";
    static constexpr std::array kNodes{"popupEventResult", "resultContent",    "eventPicture",
                                       "txtEventName",     "txtResultMessage", "iconGroup",
                                       "iconSoft",         "iconHard",         "iconBoth",
                                       "txtSoft",          "txtHard",          "btnClaimReward"};
    // Seconds between the claim and the popup closing.
    static constexpr double kCloseDelay = 1.5;

    explicit EventResults(eng::SpriteCache* sprites = nullptr) : sprites_(sprites) {}

    EventModel eventData;
    int tempRewardSoft = 0;
    int tempRewardHard = 0;
    int tempRank = 0;
    // Runs once the popup has closed.
    std::function<void()> onClosed;

    void Awake() override;
    void Init(const EventModel& event, int rank, int rewardSoft, int rewardHard);
    void ClaimRewards();

    // "This event has ended. You finished in 4th place!"
    static std::string Message(int rank);

  private:
    // The coin of a paid amount flies into its bar.
    void Fly(const char* coin, const char* from, const char* landing, const char* type, int amount);

    eng::SpriteCache* sprites_;
    eng::Subscriptions clicks_;
    bool claimed_ = false;
};

}  // namespace glim
