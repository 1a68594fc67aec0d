#pragma once
// A small widget kept out of sight until the player's first win: whenever it is shown it hides
// itself while the bool "FIRST_WIN" (true when absent) is set. The first won match clears it.
#include "engine/component.h"

namespace plat {
class Preferences;
}

namespace glim {

class HideOnFirstPlay : public eng::Component {
  public:
    static constexpr const char* kFirstWinKey = "FIRST_WIN";

    explicit HideOnFirstPlay(plat::Preferences* preferences) : preferences_(preferences) {}
    void OnEnable() override;

  private:
    plat::Preferences* preferences_;
};

}  // namespace glim
