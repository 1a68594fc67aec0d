#pragma once
// An ended event the player took part in, in the event list: picture, name, dates.
#include <memory>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/event_model.h"

namespace glim {

class EventCompletedThumb : public eng::Component {
  public:
    EventModel dataEvent;

    void Awake() override;
    void Init(const EventModel& event);
    void OnClick();

  private:
    eng::Subscriptions clicks_;
    std::shared_ptr<char> token_;
};

}  // namespace glim
