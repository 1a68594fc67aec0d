/*
 * Turns the back key into a click on a popup's close button. The key handler only marks a press as
 * pending, and the next Update clears the mark and emits the button's click. A list of live
 * instances lets other code ask whether one is active.
 */
#include "menus/button_back.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "platform/preferences.h"
#include "progression/progression_keys.h"

namespace glim {

std::vector<ButtonBack*>& ButtonBack::All() {
    static std::vector<ButtonBack*> all;
    return all;
}

ButtonBack::~ButtonBack() {
    // The list holds raw pointers, so a destroyed entry left here would be dereferenced by
    // AnyActive.
    std::erase(All(), this);
    if (auto* engine = eng::Engine::Current(); engine && backHandler_) {
        engine->input().RemoveBackHandler(backHandler_);
    }
}

bool ButtonBack::AnyActive() {
    return std::any_of(All().begin(), All().end(),
                       [](const ButtonBack* b) { return b->isActiveAndEnabled(); });
}

void ButtonBack::Awake() {
    All().push_back(this);
    if (auto* engine = eng::Engine::Current()) {
        backHandler_ = engine->input().AddBackHandler(node(), [this] {
            // Without preferences the tutorial counts as unfinished and the key is ignored.
            const bool tutorialDone =
                services_.preferences &&
                services_.preferences->GetBool(progression_keys::kIsTutDone, false);
            if (tutorialDone) pending_ = true;
        });
    }
}

void ButtonBack::OnEnable() {
    // A key pressed while the popup was away is not kept for it.
    pending_ = false;
}

void ButtonBack::Update(float) {
    if (!pending_) return;
    // Cleared first, so a press that ClosePopup turns down is dropped, not retried next frame.
    pending_ = false;
    ClosePopup();
}

void ButtonBack::ClosePopup() {
    if (buttonClose == nullptr || !buttonClose->activeInHierarchy()) return;
    auto* button = buttonClose->GetComponent<eng::Button>();
    if (button == nullptr || !button->IsInteractable()) return;
    button->onClick.Emit();
}

}  // namespace glim
