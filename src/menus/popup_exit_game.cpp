/*
 * Builds the quit prompt hidden, then ties its yes button to a quit request on the engine and its
 * no button, which is also handed to ButtonBack, to closing the prompt.
 */
#include "menus/popup_exit_game.h"

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "menus/button_back.h"
#include "menus/ui_menu_controller.h"

namespace glim {

void PopupExitGame::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup = eng::FindNamed(root, "popupExitGame");
    popup->SetActive(false);
    eng::Node* stay = eng::FindNamed(root, "exitNoButton");
    subs_ += eng::OnClick(eng::FindNamed(root, "exitYesButton"), [this] { ExitGame(); });
    subs_ += eng::OnClick(stay, [this] {
        // Without a menu controller the popup is simply deactivated, so the no button works either
        // way.
        if (UIMenuController::instance) {
            UIMenuController::instance->ClosePanel(popup);
        } else {
            popup->SetActive(false);
        }
    });
    popup->AddComponent<ButtonBack>(services_, stay);
}

void PopupExitGame::ExitGame() {
    if (auto* engine = eng::Engine::Current()) engine->RequestQuit();
}

}  // namespace glim
