#pragma once
// Asks before the game quits from the home screen's back key.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class PopupExitGame : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/menus/exit_popup.json";
    static constexpr std::array kNodes = {"popupExitGame", "exitYesButton", "exitNoButton"};

    explicit PopupExitGame(const Services& services) : services_(services) {}

    eng::Node* popup = nullptr;

    // Quits the application.
    void ExitGame();

    void Awake() override;

  private:
    Services services_;
    eng::Subscriptions subs_;
};

}  // namespace glim
