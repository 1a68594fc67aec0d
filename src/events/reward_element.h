#pragma once
// One reward band row below the podium: "4th - 10th" and its amounts.
#include <array>

#include "engine/component.h"
#include "state/records/event_model.h"

namespace glim {

class RewardElement : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/events/reward_element.json";
    static constexpr std::array kNodes{"txtRange", "gemGroup", "txtGem", "ticketGroup",
                                       "txtTicket"};

    void Init(const RewardsEventModel& band);
};

}  // namespace glim
