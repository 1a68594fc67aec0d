#pragma once
// The demo shown until the game's scenes are in: its layout plus the little behaviour that
// makes it move — a bobbing gem, a popup opened and closed with the common animation, a
// scrolling list of 40 entries, a counter of taps.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"

namespace eng {
class Node;
class SpriteCache;
}  // namespace eng

namespace app {

class DemoScreen : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/app/demo.json";
    static constexpr std::array kNodes{"gem",      "timer",   "popup",    "openBtn",
                                       "closeBtn", "counter", "countBtn", "list"};

    // Pictures and the layout come from `sprites` (the content directory of the run).
    explicit DemoScreen(eng::SpriteCache& sprites) : sprites_(sprites) {}

    void Awake() override;

  private:
    eng::SpriteCache& sprites_;
    eng::Node* popup_ = nullptr;
    eng::Node* counter_ = nullptr;
    int taps_ = 0;
    eng::Subscriptions clicks_;
};

}  // namespace app
