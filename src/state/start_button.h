#pragma once
// The main menu's start button as the content loader sees it: disabled while the start-up
// load runs, enabled again when it ends. The main menu plugs its button in.

namespace glim {

class IStartButton {
  public:
    virtual ~IStartButton() = default;
    virtual void SetInteractable(bool interactable) = 0;
};

}  // namespace glim
