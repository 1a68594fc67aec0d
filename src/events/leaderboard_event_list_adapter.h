#pragma once
// The ranked leaderboard list of the event panel: the rows ordered for the day, handed to the
// recycling list a moment later, scrolled so the player's row sits in the middle.
#include <vector>

#include "engine/component.h"
#include "state/records/event_model.h"
#include "state/records/server_answer.h"

namespace eng {
class ScrollList;
}

namespace glim {

class LeaderboardEventListAdapter : public eng::Component {
  public:
    // Seconds between the ordering and the rows showing.
    static constexpr double kShowDelay = 0.2;

    void Awake() override;
    void RetrieveDataAndUpdate(std::vector<EventUserModel> list, const EventModel& event, int day);
    // Empties the list (a panel showing another event).
    void Clear();

    const std::vector<EventUserModel>& rows() const { return rows_; }

  private:
    void Show();

    eng::ScrollList* list_ = nullptr;
    std::vector<EventUserModel> rows_;
    EventModel event_;
    int day_ = 0;
    uint64_t timer_ = 0;
};

}  // namespace glim
