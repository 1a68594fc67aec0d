/*
 * Builds the event list as one flat run of rows and draws them into scroll list cells. Init
 * gathers live and upcoming events from the remote config and joined events that have ended from
 * EventModeController, and Rows joins them in that order. Fill then turns a row into a cell
 * whenever the list asks for one. Since `rows` backs those requests, it is replaced before the
 * list gets its new count.
 */
#include "events/list_event_element.h"

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "events/event_active_thumb.h"
#include "events/event_completed_thumb.h"
#include "events/event_mode_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

std::vector<ListEventRow> ListEventElement::Rows(const std::vector<EventModel>& current,
                                                 const std::vector<EventModel>& next,
                                                 const std::vector<EventModel>& completed) {
    using Kind = ListEventRow::Kind;
    std::vector<ListEventRow> rows;
    const auto section = [&rows](const std::vector<EventModel>& events, Kind kind,
                                 const char* header) {
        for (size_t i = 0; i < events.size(); ++i) {
            // Just the first row of a section carries the header text; Fill hides the header where
            // it is empty.
            rows.push_back({kind, i == 0 ? header : "", events[i]});
        }
    };
    // Live events keep a placeholder row when there are none, while the other sections vanish. No
    // current, two next and one completed event give four rows: Empty, two ComingSoon and one
    // Completed.
    if (current.empty()) {
        rows.push_back({Kind::Empty, "Live events", {}});
    } else {
        section(current, Kind::Active, "Live events");
    }
    section(next, Kind::ComingSoon, "Coming soon");
    section(completed, Kind::Completed, "Completed events");
    return rows;
}

void ListEventElement::Awake() {
    list_ = node()->GetComponent<eng::ScrollList>();
    if (list_ != nullptr)
        list_->fillCell = [this](eng::Node* cell, int index) { Fill(cell, index); };
}

void ListEventElement::Init() {
    // Set even if a controller was absent, so a later Init does not gather again; ForceInit does.
    if (built_) return;
    built_ = true;
    auto* events = EventModeController::instance;
    auto* remote = RemoteConfigController::instance;
    std::vector<EventModel> completed;
    if (events != nullptr) {
        const int64_t now = events->Now();
        for (int id : events->eventJoinList) {
            // Skips joined events with no stored record and those still running; an event ending
            // exactly now is not yet completed.
            if (auto stored = events->StoredEvent(id); stored && stored->end_date < now) {
                completed.push_back(*stored);
            }
        }
    }
    static const std::vector<EventModel> kNone;
    rows = Rows(remote ? remote->eventModeData.current : kNone,
                remote ? remote->eventModeData.next : kNone, completed);
    if (list_ != nullptr) {
        list_->SetCount(0);
        list_->SetCount(static_cast<int>(rows.size()));
    }
}

void ListEventElement::ForceInit() {
    built_ = false;
    Init();
}

void ListEventElement::Fill(eng::Node* cell, int index) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const ListEventRow& row = rows[static_cast<size_t>(index)];
    using Kind = ListEventRow::Kind;
    eng::Node* header = eng::FindNamed(cell, "header");
    header->SetActive(!row.header.empty());
    eng::SetLabel(eng::FindNamed(cell, "headerText"), row.header);
    eng::Node* active = eng::FindNamed(cell, "activeThumb");
    eng::Node* completed = eng::FindNamed(cell, "completedThumb");
    // Cells are reused for other rows, so each part is switched both on and off here. Upcoming
    // events share the active thumb.
    active->SetActive(row.kind == Kind::Active || row.kind == Kind::ComingSoon);
    completed->SetActive(row.kind == Kind::Completed);
    eng::FindNamed(cell, "emptyText")->SetActive(row.kind == Kind::Empty);
    if (active->activeSelf()) {
        auto* thumb = active->GetComponent<EventActiveThumb>();
        // The component is added the first time a cell needs it and found again on reuse, so a
        // cell does not collect duplicates.
        if (thumb == nullptr) thumb = active->AddComponent<EventActiveThumb>();
        thumb->Init(row.event);
    }
    if (completed->activeSelf()) {
        auto* thumb = completed->GetComponent<EventCompletedThumb>();
        if (thumb == nullptr) thumb = completed->AddComponent<EventCompletedThumb>();
        thumb->Init(row.event);
    }
}

}  // namespace glim
