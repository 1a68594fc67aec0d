#pragma once
// Lets a popup close itself with the device back key (Escape on desktop), once the first-match
// tutorial is done: the key presses the popup's close button. While any of these popups is up
// the home screen's back key closes popups instead of offering to quit.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class ButtonBack : public eng::Component {
  public:
    ButtonBack(const Services& services, eng::Node* buttonClose)
        : buttonClose(buttonClose), services_(services) {}
    ~ButtonBack() override;

    eng::Node* buttonClose = nullptr;

    // Presses the close button: runs its click actions, when it is shown and responds (a
    // popup whose close button is hidden, like a required update, stays).
    void ClosePopup();
    // True while some ButtonBack is active in the hierarchy.
    static bool AnyActive();

    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

  private:
    Services services_;
    uint64_t backHandler_ = 0;
    // Set by the key, acted on in the next update: every handler decides on the state the key
    // found, not on what an earlier handler just opened or closed.
    bool pending_ = false;
    static std::vector<ButtonBack*>& All();
};

}  // namespace glim
