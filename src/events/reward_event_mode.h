#pragma once
// The rewards tab of the event panel: the first three bands on the podium, the others listed
// below it.
#include <array>

#include "engine/component.h"
#include "state/records/event_model.h"

namespace glim {

class RewardEventModeListAdapter;

class RewardEventMode : public eng::Component {
  public:
    // Seconds before the band list fills.
    static constexpr double kListDelay = 0.5;

    void Awake() override;
    void Init(const EventModel& event);

    RewardEventModeListAdapter* rewardEventModeListAdapter = nullptr;

  private:
    uint64_t timer_ = 0;
};

}  // namespace glim
