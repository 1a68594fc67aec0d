/*
 * Fills one entry of the event list and keeps its time text, status and play button in step with
 * the server clock. Init copies the event, sets the fixed texts and starts a minute timer.
 * GetEndInTime then derives the state from the clock, and OnClick relies on that stored state to
 * decide whether a tap opens the panel.
 */
#include "events/event_active_thumb.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "events/event_format.h"
#include "events/event_menu_controller.h"
#include "events/list_event_thumb_picture.h"

namespace glim {

eng::Node* EventActiveThumb::N(const char* name) const {
    return eng::FindNamed(node(), name);
}

void EventActiveThumb::Awake() {
    clicks_ += eng::OnClick(node(), [this] { OnClick(); });
    clicks_ += eng::OnClick(N("btnPlayThumb"), [this] { OnClick(); });
}

void EventActiveThumb::Init(const EventModel& event) {
    dataEvent = event;
    token_ = std::make_shared<char>();
    LoadThumbPicture(node(), event.thumb, token_);
    auto* events = EventModeController::instance;
    // Without a controller the event counts as not started, and GetEndInTime leaves these first
    // values alone.
    const bool started = events != nullptr && events->Now() >= event.start_date;
    N("btnPlayThumb")->SetActive(started);
    if (!started) eng::SetLabel(N("txtStatus"), "NOT STARTED");
    N("vipMark")->SetActive(event.vip == 1);
    eng::SetLabel(N("txtName"), event.name);
    eng::SetLabel(N("txtPrice"), std::to_string(event.entry_fee_gem));
    GetEndInTime();
    // Init may run again for another event, so the old timer goes first; otherwise two would tick.
    if (timer_ != 0) node()->CancelTimer(timer_);
    timer_ = node()->Every(60.0, [this] { GetEndInTime(); });
}

// Both end points count as active: with start 100 and end 200, 100 and 200 are ACTIVE, 99 is
// NOTYET and 201 is ENDED. The NOTYET branch leaves txtStatus as Init wrote it.
void EventActiveThumb::GetEndInTime() {
    auto* events = EventModeController::instance;
    if (events == nullptr) return;
    const int64_t now = events->Now();
    if (now < dataEvent.start_date) {
        state = EVENT_STATE::NOTYET;
        eng::SetLabel(
            N("txtTime"),
            "Start in: " + DaysHoursOrHoursMinutes(events->GetRemainTime(dataEvent.start_date)));
    } else if (now > dataEvent.end_date) {
        state = EVENT_STATE::ENDED;
        eng::SetLabel(N("txtTime"), "This event has ended.");
        eng::SetLabel(N("txtStatus"), "ENDED");
        N("btnPlayThumb")->SetActive(false);
    } else {
        state = EVENT_STATE::ACTIVE;
        eng::SetLabel(N("txtTime"), "Ends in: " + DaysHoursOrHoursMinutes(
                                                      events->GetRemainTime(dataEvent.end_date)));
        eng::SetLabel(N("txtStatus"), "ACTIVE");
        N("btnPlayThumb")->SetActive(true);
    }
}

void EventActiveThumb::OnClick() {
    if (state != EVENT_STATE::ACTIVE) return;
    if (auto* menu = EventMenuController::instance) {
        menu->isShowListEventPanel = true;
        menu->ShowEventPanel(dataEvent);
    }
}

}  // namespace glim
