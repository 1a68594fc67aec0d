/*
 * Shows a one-time hint with an animated hand for each makeup tool that has one, after the first
 * match's tutorial is done. Update watches the makeup panel and the selected category and starts
 * or stops the matching hint when that changes. The put-on hook only raises a flag; the next
 * Update stores the hint's key and closes it. A tool id from ToolOf selects both the hint object
 * and its preference key, so the two must keep the same order.
 */
#include "match/tutorial_makeup.h"

#include "engine/node.h"
#include "engine/screen_layout.h"
#include "match/hand_tut_anim.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/type_index.h"
#include "match/ui_controller.h"
#include "platform/preferences.h"
#include "progression/progression_keys.h"

namespace glim {

TutorialMakeup* TutorialMakeup::instance = nullptr;

TutorialMakeup::~TutorialMakeup() {
    Release();
}

void TutorialMakeup::Awake() {
    eng::AdoptLayout(node(), kLayout, kNodes);
    tutorialObject = eng::FindNamed(node(), "tutorialObject");
    destinationObject = eng::FindNamed(node(), "destinationObject");
    if (eng::Node* hand = eng::FindNamed(node(), "handAnim")) {
        handAnim = hand->GetComponent<HandTUTAnim>();
        if (handAnim == nullptr) {
            handAnim = hand->AddComponent<HandTUTAnim>();
            handAnim->hand = eng::FindNamed(hand, "handMakeup");
        }
    }
    // Puts away whatever the layout left visible, before any hint is chosen.
    StopTutorial();
    if (instance != nullptr) return;
    instance = this;
    MatchHooks::Get().makeupItemPutOn = [this](int typeIndex) { PutOn(typeIndex); };
}

void TutorialMakeup::OnDestroy() {
    Release();
}

void TutorialMakeup::Release() {
    // Safe to repeat, and an instance that never took the hook leaves it alone.
    if (instance != this) return;
    instance = nullptr;
    MatchHooks::Get().makeupItemPutOn = nullptr;
}

int TutorialMakeup::ToolOf(int typeIndex) {
    switch (typeIndex) {
        case TypeIndex::Blush:
            return 0;
        case TypeIndex::Eyebrows:
            return 1;
        case TypeIndex::Eyeshadow:
            return 2;
        case TypeIndex::Lips:
            return 3;
        case TypeIndex::Mascara:
            return 4;
        default:
            // Categories without a tool give -1, which Update and PutOn both treat as having no
            // hint.
            return -1;
    }
}

eng::Node* TutorialMakeup::HintObject(int id) const {
    if (tutorialObject == nullptr || tutorialObject->children().empty() || id < 0) return nullptr;
    // The hints are the children of tutorialObject's first child, in tool order; an id past the
    // end gives null.
    const auto& hints = tutorialObject->children().front()->children();
    return static_cast<size_t>(id) < hints.size() ? hints[static_cast<size_t>(id)].get() : nullptr;
}

void TutorialMakeup::StartTutorial(int id) {
    eng::Node* hint = HintObject(id);
    if (hint == nullptr || id >= static_cast<int>(kKeys.size())) return;
    // The marker stands just right of the hint's spot; the lip hint's spot is its own.
    eng::Vec2 at = hint->anchoredPosition();
    if (id != kLipId) at.x += 1.0f;
    if (destinationObject) destinationObject->SetAnchoredPosition(at);
    isTUTDone = services_.preferences->GetBool(kKeys[static_cast<size_t>(id)], false);
    // A hint already followed stays hidden, though the marker has been moved by then.
    if (isTUTDone) return;
    currentId_ = id;
    currentTUTObject = hint;
    hint->SetActive(true);
    if (handAnim) {
        handAnim->SetDestination(destinationObject ? destinationObject->anchoredPosition() : at);
        handAnim->node()->SetActive(true);
    }
}

void TutorialMakeup::DoneTutorial(const std::string& key) {
    // Update stores the key before calling this, so the value read back is the new one.
    isTUTDone = services_.preferences->GetBool(key, false);
    if (handAnim) handAnim->node()->SetActive(false);
    // The box goes with the hand: its advice has been followed.
    if (currentTUTObject) currentTUTObject->SetActive(false);
    currentTUTObject = nullptr;
    currentId_ = -1;
}

void TutorialMakeup::StopTutorial() {
    for (int id = 0; id < static_cast<int>(kKeys.size()); ++id) {
        if (eng::Node* hint = HintObject(id)) hint->SetActive(false);
    }
    if (handAnim) handAnim->node()->SetActive(false);
    currentTUTObject = nullptr;
    currentId_ = -1;
}

bool TutorialMakeup::FirstMatchDone() const {
    return services_.preferences->GetBool(progression_keys::kIsTutDone, false);
}

void TutorialMakeup::PutOn(int typeIndex) {
    const int id = ToolOf(typeIndex);
    // Only the item the current hint asks for counts: with the lips hint (3) up, putting on blush
    // (0) changes nothing.
    if (id < 0 || id != currentId_ || !FirstMatchDone()) return;
    donePending_ = true;
}

void TutorialMakeup::Update(float /*dt*/) {
    // Stored once the list has finished putting the item on.
    if (donePending_ && currentId_ >= 0) {
        const char* key = kKeys[static_cast<size_t>(currentId_)];
        services_.preferences->SetBool(key, true);
        DoneTutorial(key);
    }
    // Cleared even when no hint is current, so an old report cannot complete a later hint.
    donePending_ = false;
    // Never over the first match's own hints.
    const UIController* ui = UIController::instance;
    const ItemController* items = ItemController::instance;
    // Stays -1 while the panel is hidden, the first match is unfinished or the category has no
    // tool.
    int shown = -1;
    if (ui != nullptr && items != nullptr && FirstMatchDone()) {
        const eng::Node* panel = ui->Widget("makeupPanel");
        if (panel != nullptr && panel->activeInHierarchy() && ToolOf(items->typeIndex) >= 0) {
            shown = items->typeIndex;
        }
    }
    // Hints change only on a transition. Going from lips to blush stops hint 3 and starts hint 0;
    // closing the panel gives -1 and only stops. Reopening it on the same category starts the hint
    // again unless its key is stored.
    if (shown == shownType_) return;
    shownType_ = shown;
    StopTutorial();
    if (shown >= 0) StartTutorial(ToolOf(shown));
}

}  // namespace glim
