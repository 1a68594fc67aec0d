#pragma once
// The first match, guided: a hand walks the player through a dress, shoes, hair, lips and lens,
// out of makeup mode and to the submit. A step whose category the task does not offer (no tab,
// locked, or emptied by the filters) is left out, so every first match can be finished.
// Confirming the submit finishes the tutorial: "IS_TUT_DONE" and "FIRST_TIME_PLAYGAME" = 1.
// The match reaches it through MatchHooks; it watches the screen's buttons itself.
#include <array>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/geometry.h"
#include "engine/sequence.h"
#include "state/services.h"

namespace eng {
class Node;
class ScrollList;
}  // namespace eng

namespace glim {

class TypeController;

class TutorialGameplay : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/match/tutorial_gameplay.json";
    static constexpr std::array kNodes{
        "tutorialGameplay", "hintDressUp", "hintDress",      "hintTab",
        "hintShoesTab",     "hintHairTab", "hintItem",       "hintMakeup",
        "hintMakeupButton", "hintLips",    "hintLens",       "hintLensTab",
        "hintLensItem",     "hintBack",    "hintBackButton", "hintSubmit",
        "hintSubmitButton", "overlay",     "handTUT"};
    // Seconds: before the first hint, between two hints, before the submit hint.
    static constexpr double kFirstHintDelay = 3.0;
    static constexpr double kStepPause = 0.5;
    static constexpr double kSubmitPause = 1.0;

    static TutorialGameplay* instance;
    explicit TutorialGameplay(const Services& services) : services_(services) {}
    ~TutorialGameplay() override;

    // Full-screen blocker, on between two hints.
    eng::Node* overlay = nullptr;
    // The screen's widgets the hints point into.
    eng::Node* objItemDress = nullptr;
    eng::Node* objTypeList = nullptr;
    eng::Node* objToolMakeup = nullptr;
    eng::Node* objItemMakeup = nullptr;
    eng::Node* objTypeMakeupList = nullptr;
    eng::Node* objBackMakeup = nullptr;
    eng::Node* objSubmit = nullptr;
    eng::Node* handTUT = nullptr;
    bool doneDressSet = false, clickShoes = false, doneShoes = false, clickHair = false,
         doneHair = false, clickMakeUp = false, doneLips = false, clickLens = false,
         doneLens = false, clickBackMakeup = false, clickSubmit = false, clickConfirmSubmit = false;

    // The match shows the panel when the scene is made and starts the sequence in its opening.
    void ShowTutorial();
    void StartTutorial();
    // A category tab was tapped (its position in the type list).
    void TypeClick(int position);
    void MakeUpClick();
    void BackMakeupClick();
    void SubmitClick();
    void ConfirmSubmitClick();
    // An item list put on an item of the tutorial's category: "doneDressSet", "doneShoes", ...
    void StepDone(const std::string& step);
    bool IsRunning() const;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    // Where the hand goes: a widget found anew every frame (lists recycle their cells).
    using Target = std::function<eng::Node*()>;
    // How the hand stands on it: turned (degrees) and the fingertip moved from the centre.
    struct Pose {
        float rotation = 0.0f;
        eng::Vec2 offset{0.0f, -8.0f};
    };

    eng::Sequence Steps();
    // Shows `hint` with the hand on `target` (animation `clip`) until `done` holds.
    // `tend` runs every frame meanwhile.
    eng::Sequence Hint(eng::Node* hint, Target target, const char* clip, Pose pose,
                       std::function<bool()> done, std::function<void()> tend = {});
    // The hint hidden and taps blocked for `seconds`.
    eng::Sequence Pause(double seconds);
    eng::Sequence DressStep();
    // A tab hint until the tab is tapped, then an item hint until something is put on.
    eng::Sequence TabThenItem(int position, eng::Node* tabHint, bool& clicked, bool& done);
    eng::Sequence MakeupSteps();
    eng::Sequence SubmitStep();
    void Finish();
    void HideHint();

    bool TutorialDone() const;
    bool Offered(int position) const;
    bool Worn(int position) const;
    // The tab of a category position, its place and its bar (dress-up or makeup).
    struct Tab {
        TypeController* tab = nullptr;
        int index = -1;
        eng::ScrollList* bar = nullptr;
    };
    Tab TabOf(int position) const;
    eng::Node* TabCell(int position) const;
    // The first visible cell of a list whose item is not worn (a worn cell does nothing now).
    eng::Node* ItemCell(eng::Node* list) const;
    // Makes the tab visible and holds its bar still while the hint waits.
    void BringTabIntoView(int position);
    void ReleaseBars();
    void Release();

    Services services_;
    eng::Node* root_ = nullptr;
    eng::Node* shownHint_ = nullptr;
    Target target_;
    eng::Vec2 targetOffset_{};
    bool started_ = false;
    bool finished_ = false;
    eng::Subscriptions clicks_;
};

}  // namespace glim
