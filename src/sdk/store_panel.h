#pragma once
// The store's confirm dialog (product, price, buy / cancel) over everything while a purchase
// waits for the player. Drives the store's clock with real frame time.
#include "engine/component.h"
#include "sdk/sim_store.h"

namespace eng {
class Node;
}

namespace sdk {

class StorePanel : public eng::Component {
  public:
    explicit StorePanel(SimStore& store) : store_(store) {}

    void Awake() override;
    void Update(float dt) override;

  private:
    void Sync();

    SimStore& store_;
    eng::Node* dialog_ = nullptr;
    eng::Node* title_ = nullptr;
    eng::Node* price_ = nullptr;
};

}  // namespace sdk
