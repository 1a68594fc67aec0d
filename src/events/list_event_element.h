#pragma once
// The rows of the event list: the live events, the coming ones and the ended events the player
// joined, each section headed on its first row.
#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "state/records/event_model.h"

namespace eng {
class ScrollList;
}

namespace glim {

struct ListEventRow {
    enum class Kind { Active, ComingSoon, Completed, Empty };
    Kind kind = Kind::Active;
    std::string header;  // the section's title on its first row
    EventModel event;
};

class ListEventElement : public eng::Component {
  public:
    // One row of the list.
    static constexpr const char* kLayout = "screens/events/list_event_row.json";
    static constexpr std::array kNodes{
        "header",    "headerText", "activeThumb",  "completedThumb", "emptyText", "txtTime",
        "txtStatus", "txtPrice",   "btnPlayThumb", "txtStarted",     "txtEnded"};

    void Awake() override;
    // Builds the rows once per visit.
    void Init();
    // Builds them again.
    void ForceInit();

    // The rows for these events: the completed ones are the joined events that have ended.
    static std::vector<ListEventRow> Rows(const std::vector<EventModel>& current,
                                          const std::vector<EventModel>& next,
                                          const std::vector<EventModel>& completed);

    std::vector<ListEventRow> rows;

  private:
    void Fill(eng::Node* cell, int index);

    eng::ScrollList* list_ = nullptr;
    bool built_ = false;
};

}  // namespace glim
