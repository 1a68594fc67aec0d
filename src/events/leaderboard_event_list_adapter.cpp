/*
 * Orders an event's leaderboard for one day and feeds it to a scroll list. Awake installs the cell
 * filler, RetrieveDataAndUpdate replaces the rows and starts a short timer, and Show then gives
 * the list its count and jumps to the player.
 */
#include "events/leaderboard_event_list_adapter.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/scroll_list.h"
#include "events/leaderboard_ranking.h"
#include "events/rank_element.h"

namespace glim {

void LeaderboardEventListAdapter::Awake() {
    list_ = node()->GetComponent<eng::ScrollList>();
    if (list_ == nullptr) return;
    list_->fillCell = [this](eng::Node* cell, int index) {
        // The list's index can be out of step with rows_, which are replaced before the count is
        // set.
        if (index < 0 || index >= static_cast<int>(rows_.size())) return;
        auto* row = cell->GetComponent<RankElement>();
        if (row == nullptr) row = cell->AddComponent<RankElement>();
        row->Init(index + 1, rows_[static_cast<size_t>(index)], day_, event_);
    };
}

void LeaderboardEventListAdapter::Clear() {
    if (timer_ != 0) node()->CancelTimer(std::exchange(timer_, 0));
    rows_.clear();
    if (list_) list_->SetCount(0);
}

void LeaderboardEventListAdapter::RetrieveDataAndUpdate(std::vector<EventUserModel> list,
                                                        const EventModel& event, int day) {
    // Cancels a pending timer too, so two quick updates lead to one Show, with the later rows.
    Clear();
    // The day within the players' days: an event longer than its board keeps its last day.
    size_t days = 0;
    for (const auto& row : list) days = std::max(days, row.scores.size());
    // With 7 scores, day 9 becomes 6; with no scores the upper bound is held at 0, keeping the
    // clamp range valid.
    day_ = std::clamp(day, 0, std::max(0, static_cast<int>(days) - 1));
    rows_ = OrderForDay(std::move(list), day_);
    event_ = event;
    timer_ = node()->After(kShowDelay, [this] {
        timer_ = 0;
        Show();
    });
}

void LeaderboardEventListAdapter::Show() {
    if (list_ == nullptr) return;
    list_->SetCount(static_cast<int>(rows_.size()));
    const auto player =
        std::find_if(rows_.begin(), rows_.end(), [](const auto& r) { return r.isPlayer; });
    if (player != rows_.end()) list_->JumpTo(static_cast<int>(player - rows_.begin()), 0.5f);
}

}  // namespace glim
