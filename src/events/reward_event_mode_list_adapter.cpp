/*
 * Feeds the scroll list with the bands below the podium. Awake installs the cell filler; bands
 * must be set before RetrieveDataAndUpdate, since the filler reads them whenever a cell is needed.
 */
#include "events/reward_event_mode_list_adapter.h"

#include "engine/node.h"
#include "engine/scroll_list.h"
#include "events/reward_element.h"

namespace glim {

void RewardEventModeListAdapter::Awake() {
    list_ = node()->GetComponent<eng::ScrollList>();
    if (list_ == nullptr) return;
    list_->fillCell = [this](eng::Node* cell, int index) {
        const size_t band = static_cast<size_t>(index) + 3;
        // The sign needs its own test: index -1 would wrap round to band 2 and pass the size
        // check.
        if (index < 0 || band >= bands.size()) return;
        auto* row = cell->GetComponent<RewardElement>();
        if (row == nullptr) row = cell->AddComponent<RewardElement>();
        row->Init(bands[band]);
    };
}

void RewardEventModeListAdapter::RetrieveDataAndUpdate(int count) {
    if (list_ == nullptr) return;
    list_->SetCount(count);
    list_->SetOffset(0.0f);
}

}  // namespace glim
