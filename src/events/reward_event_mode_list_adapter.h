#pragma once
// The list of reward bands after the podium's three.
#include <vector>

#include "engine/component.h"
#include "state/records/event_model.h"

namespace eng {
class ScrollList;
}

namespace glim {

class RewardEventModeListAdapter : public eng::Component {
  public:
    void Awake() override;
    // Shows `count` rows: row i is band i + 3 of `bands`.
    void RetrieveDataAndUpdate(int count);
    std::vector<RewardsEventModel> bands;

  private:
    eng::ScrollList* list_ = nullptr;
};

}  // namespace glim
