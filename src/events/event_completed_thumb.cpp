/*
 * Fills a list entry for an event that is over and opens its panel on a tap. The dates are fixed,
 * so unlike the active entry it needs no timer or state.
 */
#include "events/event_completed_thumb.h"

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "events/event_format.h"
#include "events/event_menu_controller.h"
#include "events/list_event_thumb_picture.h"
#include "state/world_time.h"

namespace glim {

void EventCompletedThumb::Awake() {
    clicks_ += eng::OnClick(node(), [this] { OnClick(); });
}

// Replaces the token on each call, so the picture request carries one that belongs to this event.
void EventCompletedThumb::Init(const EventModel& event) {
    dataEvent = event;
    token_ = std::make_shared<char>();
    LoadThumbPicture(node(), event.thumb, token_);
    eng::SetLabel(eng::FindNamed(node(), "txtName"), event.name);
    eng::SetLabel(eng::FindNamed(node(), "txtStarted"),
                  "Started: " + DayMonthYear(WorldTime::ConvertUnixToDateTime(event.start_date)));
    eng::SetLabel(eng::FindNamed(node(), "txtEnded"),
                  "Ended: " + DayMonthYear(WorldTime::ConvertUnixToDateTime(event.end_date)));
}

void EventCompletedThumb::OnClick() {
    if (auto* menu = EventMenuController::instance) {
        // Must be set before ShowEventPanel, which reads the flag and clears it.
        menu->isShowListEventPanel = true;
        menu->ShowEventPanel(dataEvent);
    }
}

}  // namespace glim
