/*
 * Fills the rewards tab: the first three bands go onto the podium's labels at once, the rest into
 * a list that fills after a short delay. Awake finds or adds the list adapter, and without one
 * Init stops after the podium.
 */
#include "events/reward_event_mode.h"

#include <algorithm>
#include <string>

#include "engine/node.h"
#include "engine/screen_layout.h"
#include "events/event_format.h"
#include "events/reward_event_mode_list_adapter.h"

namespace glim {

void RewardEventMode::Awake() {
    if (eng::Node* list = eng::FindNamed(node(), "rewardEventModeListAdapter")) {
        rewardEventModeListAdapter = list->GetComponent<RewardEventModeListAdapter>();
        if (rewardEventModeListAdapter == nullptr) {
            rewardEventModeListAdapter = list->AddComponent<RewardEventModeListAdapter>();
        }
    }
}

void RewardEventMode::Init(const EventModel& event) {
    static constexpr std::array<const char*, 3> kSoft{"gem1st", "gem2nd", "gem3rd"};
    static constexpr std::array<const char*, 3> kHard{"ticket1st", "ticket2nd", "ticket3rd"};
    // Only the bands that exist: a missing band shows nothing on its stand.
    for (size_t k = 0; k < 3; ++k) {
        // With two bands, k = 2 has none, so the third stand is given zero amounts instead of an
        // index past the end.
        const bool exists = k < event.rewards.size();
        eng::Node* soft = eng::FindNamed(node(), kSoft[k]);
        eng::Node* hard = eng::FindNamed(node(), kHard[k]);
        ShowAmount(soft, soft, exists ? event.rewards[k].reward_gem : 0);
        ShowAmount(hard, hard, exists ? event.rewards[k].reward_ticket : 0);
    }
    if (rewardEventModeListAdapter == nullptr) return;
    // Every Init starts the list again for this event.
    if (timer_ != 0) node()->CancelTimer(timer_);
    // The bands are replaced while the list is emptied, so the old event's rows don't linger
    // through the delay.
    rewardEventModeListAdapter->bands = event.rewards;
    rewardEventModeListAdapter->RetrieveDataAndUpdate(0);
    // Three bands are on the podium: ten bands leave 7 rows, and two bands give -1, which is
    // raised to 0.
    const int rows = std::max(0, static_cast<int>(event.rewards.size()) - 3);
    timer_ = node()->After(kListDelay, [this, rows] {
        // Cleared so that a later Init doesn't cancel a timer that has already fired.
        timer_ = 0;
        rewardEventModeListAdapter->RetrieveDataAndUpdate(rows);
    });
}

}  // namespace glim
