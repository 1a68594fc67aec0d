#pragma once
// The store's confirm dialog (product, price, buy / cancel) over everything while a purchase
// waits for the player. Drives the store's clock with real frame time.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "sdk/sim_store.h"

namespace eng {
class Node;
}

namespace sdk {

class StorePanel : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/sdk/store.json";
    static constexpr std::array kNodes{"storeDialog", "storeTitle", "storePrice", "storeBuy",
                                       "storeCancel"};

    // layout: the screen file; empty, missing or incomplete means the built-in dialog.
    explicit StorePanel(SimStore& store, std::string layout = kLayout)
        : store_(store), layout_(std::move(layout)) {}

    void Awake() override;
    void Update(float dt) override;

  private:
    void BuildBuiltIn(eng::Node* root);
    void Sync();

    SimStore& store_;
    std::string layout_;
    eng::Node* dialog_ = nullptr;
    eng::Node* title_ = nullptr;
    eng::Node* price_ = nullptr;
    eng::Subscriptions clicks_;
};

}  // namespace sdk
