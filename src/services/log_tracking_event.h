#pragma once
// Sends the game's analytics events with typed parameters, always under the player's stable
// anonymous id, and builds the shared currency, prompt and first-day advert reports.
#include <string>
#include <vector>

#include "services/rewarded_placement_name.h"
#include "state/services.h"
#include "state/tracking_parameter.h"

namespace glim {

class LogTrackingEvent {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static LogTrackingEvent* instance;
    // The player's anonymous id, made the first time an event is logged.
    static constexpr const char* UUID_KEY = "UUID_KEY";
    // Rewarded adverts opened on the first day.
    static constexpr const char* kD0AdRewardKey = "d0_ad_reward";
    // Start of the first day (a UTC midnight), written by the notification set-up.
    static constexpr const char* kFirstTimeJoinGameKey = "FIRST_TIME_JOIN_GAME";

    explicit LogTrackingEvent(const Services& services);
    ~LogTrackingEvent();
    LogTrackingEvent(const LogTrackingEvent&) = delete;
    LogTrackingEvent& operator=(const LogTrackingEvent&) = delete;

    // Makes sure the anonymous id exists, sets it as the analytics user id, and logs the
    // event with its parameters in the given order.
    void LogEvent(const std::string& eventName, const std::vector<TrackingParameter>& parameters);
    // An event without parameters (the user id is not touched).
    void LogEvent(const std::string& eventName);

    // "source": currency earned. type is "cash" or "gem".
    void LogSource(const std::string& type, const std::string& placement, int amount);
    // "sinks": currency spent.
    void LogSinks(const std::string& type, const std::string& placement, int amount);
    // "ad_reward_prompt": a screen offers a rewarded advert.
    void LogAdRewardPrompt(RewardedPlacementName placement);
    // A rewarded advert opened: counts it on the first day and reports the milestones.
    void LogD0AdReward();

    // The stored anonymous id, made (a random GUID, 36 characters) when there is none.
    std::string UserId();

  private:
    // The parameters every placement report may end with.
    void AddTopic(std::vector<TrackingParameter>& params) const;
    void AddItem(std::vector<TrackingParameter>& params) const;
    int64_t Level() const;
    bool InMatch() const;

    Services services_;
};

}  // namespace glim
