/*
 * Feeds the roadmap's scroll list from the prize table held by RoadMapController, which is looked
 * up again on each use. The table is shown in reverse, so row `i` stands for entry `count - 1 -
 * i`, and filling, searching and scrolling must all use that same mapping. Awake has to set up the
 * list before anything else here runs, since the other methods use `list_` unchecked. Opening the
 * panel rebuilds or refreshes the rows and then scrolls.
 */
#include "progression/road_map_view_controller.h"

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/scroll_list.h"
#include "progression/road_map_controller.h"
#include "progression/road_map_element.h"

namespace glim {

namespace {

const RoadMapPrizeData* Data() {
    RoadMapController* controller = RoadMapController::instance;
    return controller ? &controller->data() : nullptr;
}

}  // namespace

void RoadMapViewController::Awake() {
    list_ = node()->GetComponent<eng::ScrollList>();
    if (list_ == nullptr) list_ = node()->AddComponent<eng::ScrollList>();
    list_->cellFactory = [] { return eng::LoadLayout(RoadMapElement::kLayout); };
    // Row i shows the table from its end: the highest level at the top.
    list_->fillCell = [](eng::Node* cell, int index) {
        const RoadMapPrizeData* data = Data();
        if (data == nullptr) return;
        const int count = static_cast<int>(data->roadMapPrizes.size());
        if (index < 0 || index >= count) return;
        // Cells are recycled, so the row component is added once and then bound again to whichever
        // prize the cell now shows.
        auto* row = cell->GetComponent<RoadMapElement>();
        if (row == nullptr) row = cell->AddComponent<RoadMapElement>();
        row->Init(data->roadMapPrizes[static_cast<size_t>(count - 1 - index)]);
    };
}

void RoadMapViewController::OnEnable() {
    Rebuild();
    if (list_->count() > 0) {
        list_->ScrollTo(ScrollTarget(), kTargetFraction, kScrollSeconds);
    }
}

void RoadMapViewController::Rebuild() {
    const RoadMapPrizeData* data = Data();
    const int count = data ? static_cast<int>(data->roadMapPrizes.size()) : 0;
    // Only the row count is compared. `built_` starts at -1, so the first call sets the count even
    // for an empty table; a table of the same size only has its rows bound again.
    if (count != built_) {
        built_ = count;
        list_->SetCount(count);
    } else {
        Refresh();
    }
}

void RoadMapViewController::Refresh() {
    list_->Refresh();
}

// Searches from the top row, so if two entries shared a level the later one in the table would be
// found.
int RoadMapViewController::IndexOf(int level) const {
    const RoadMapPrizeData* data = Data();
    if (data == nullptr) return -1;
    const int count = static_cast<int>(data->roadMapPrizes.size());
    for (int i = 0; i < count; ++i) {
        if (data->roadMapPrizes[static_cast<size_t>(count - 1 - i)].level == level) return i;
    }
    return -1;
}

RoadMapElement* RoadMapViewController::RowFor(int level) const {
    const int index = IndexOf(level);
    eng::Node* cell = index >= 0 ? list_->CellAt(index) : nullptr;
    return cell ? cell->GetComponent<RoadMapElement>() : nullptr;
}

int RoadMapViewController::ScrollTarget() const {
    const RoadMapPrizeData* data = Data();
    RoadMapController* controller = RoadMapController::instance;
    if (data == nullptr || controller == nullptr || data->roadMapPrizes.empty()) return 0;
    const int count = static_cast<int>(data->roadMapPrizes.size());
    const int trophies = controller->Trophies();
    // The first row from the top whose level is reached, and the row just above it.
    for (int i = 0; i < count; ++i) {
        // With levels 10, 20, 30, 40 and 25 trophies, rows 0 and 1 (40 and 30) are unreached and
        // row 2 matches, so row 1, the next goal, is returned. If no level is reached, the bottom
        // row is used.
        if (data->roadMapPrizes[static_cast<size_t>(count - 1 - i)].level <= trophies) {
            return i == 0 ? 0 : i - 1;
        }
    }
    return count - 1;
}

void RoadMapViewController::TurnDrag(bool on) {
    list_->draggable = on;
}

}  // namespace glim
