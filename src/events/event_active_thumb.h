#pragma once
// A running or coming event in the event list: picture, name, state, entry fee and time.
#include <memory>

#include "engine/component.h"
#include "engine/connection.h"
#include "events/event_mode_controller.h"

namespace glim {

class EventActiveThumb : public eng::Component {
  public:
    EventModel dataEvent;
    EVENT_STATE state = EVENT_STATE::NOTYET;

    void Awake() override;
    void Init(const EventModel& event);
    void GetEndInTime();
    void OnClick();

  private:
    eng::Node* N(const char* name) const;

    eng::Subscriptions clicks_;
    std::shared_ptr<char> token_;
    uint64_t timer_ = 0;
};

}  // namespace glim
