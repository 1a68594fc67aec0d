#pragma once
// Makeup tool hints: the first time makeup mode shows blush, eyebrows, eyeshadow, lips or mascara
// after the first match, a text box and the hand point at the list until something of that
// category is put on; each tool's key remembers it. Leaving makeup mode hides them.
#include <array>
#include <string>

#include "engine/component.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class HandTUTAnim;

class TutorialMakeup : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/match/tutorial_makeup.json";
    static constexpr std::array kNodes{"tutorialObject", "makeupHints",       "hintBrush",
                                       "hintEyebrow",    "hintEyeshadow",     "hintLip",
                                       "hintMascara",    "destinationObject", "handAnim"};
    // One key per tool, in hint order: brush, eyebrow, eyeshadow, lip, mascara.
    static constexpr std::array<const char*, 5> kKeys{"TUTORIAL_BRUSH", "TUTORIAL_EYEBROW",
                                                      "TUTORIAL_EYESHADOW", "TUTORIAL_LIP",
                                                      "TUTORIAL_MASCARA"};
    static constexpr int kLipId = 3;

    static TutorialMakeup* instance;
    explicit TutorialMakeup(const Services& services) : services_(services) {}
    ~TutorialMakeup() override;

    eng::Node* tutorialObject = nullptr;
    eng::Node* destinationObject = nullptr;
    HandTUTAnim* handAnim = nullptr;
    eng::Node* currentTUTObject = nullptr;
    bool isTUTDone = true;

    // The hint of tool `id` (0 brush .. 4 mascara), unless its key is set.
    void StartTutorial(int id);
    void DoneTutorial(const std::string& key);
    void StopTutorial();
    // The tool id of a category position, -1 for any other category.
    static int ToolOf(int typeIndex);
    // The hint object of tool `id` (a child of the tutorial object's first child).
    eng::Node* HintObject(int id) const;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    // Something of category `typeIndex` was put on in makeup mode.
    void PutOn(int typeIndex);
    bool FirstMatchDone() const;
    void Release();

    Services services_;
    int currentId_ = -1;
    bool donePending_ = false;
    // The category makeup mode showed last frame; -1 while makeup mode is closed.
    int shownType_ = -1;
};

}  // namespace glim
