#pragma once
// The home screen's first-launch hint: a hand and a text box pointing at PLAY. The home screen
// shows it (HomeHooks::showTutorialMainMenu) while no match has been finished; starting a match
// hides it. The hint comes up one second after the panel is shown.
#include <array>

#include "engine/component.h"
#include "engine/sequence.h"

namespace eng {
class Node;
}

namespace glim {

class TutorialMainMenu : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/menus/tutorial_main_menu.json";
    static constexpr std::array kNodes{"tutorialPanel", "playHint", "playHintText", "handPlay"};
    static constexpr double kHintDelay = 1.0;

    static TutorialMainMenu* instance;
    ~TutorialMainMenu() override;

    void Show();
    void Hide();
    // The hint panel's bottom offset: banner height + (banner height + notch height) × -0.5.
    static float BottomOffset(float bannerHeight, float notchHeight);

    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Sequence ShowHint();
    void Release();

    eng::Node* panel_ = nullptr;
    eng::Node* hint_ = nullptr;
};

}  // namespace glim
