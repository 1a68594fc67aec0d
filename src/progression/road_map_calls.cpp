/*
 * Reaches the tutorial, the main menu and the home screen for the roadmap, looking each one up
 * afresh on every call. A missing menu or home screen ends in Skipped, while the tutorial helpers
 * quietly answer false or do nothing. AddNewItemPopup stands apart: it builds a node and hands
 * back the popup put on it.
 */
#include "progression/road_map_calls.h"

#include <set>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "match/new_item_popup.h"
#include "menus/feature_tut.h"
#include "menus/main_menu_controller.h"
#include "platform/log.h"

namespace glim::road_map_calls {

NewItemPopup* AddNewItemPopup(eng::Node* parent, const Services& services, int order) {
    eng::Node* holder = parent->CreateUIChild("newItemScreen");
    holder->SetAnchors({0, 0}, {1, 1});
    holder->SetSizeDelta({0, 0});
    auto* popup = holder->AddComponent<NewItemPopup>(services);
    if (popup->canvas != nullptr) popup->canvas->sortingOrder = order;
    return popup;
}

void Skipped(const std::string& call) {
    static std::set<std::string> reported;
    // insert reports false for a name already in the set, which lasts for the whole run, so
    // repeats return before logging.
    if (!reported.insert(call).second) return;
    plat::Log().info("Roadmap: {} skipped, not in the game yet", call);
}

bool IsTutRoadmap() {
    return FeatureTUT::instance != nullptr && FeatureTUT::instance->isTutRoadmap;
}

void ClearTutRoadmap() {
    if (FeatureTUT* tut = FeatureTUT::instance) tut->OnClaimed();
}

void ShowPopupPremium(int action) {
    if (auto* menu = MainMenuController::instance) {
        menu->ShowPopupPremium(action);
    } else {
        Skipped("MainMenuController.ShowPopupPremium");
    }
}

void SetHomeInput(eng::Node* anyHomeNode, bool on) {
    eng::Node* home = anyHomeNode ? eng::FindNamed(anyHomeNode->Root(), "homeScreen") : nullptr;
    if (home == nullptr) {
        Skipped("home screen input");
        return;
    }
    auto* group = home->GetComponent<eng::CanvasGroup>();
    // The group is added on the first call that finds none; later calls reuse it.
    if (group == nullptr) group = home->AddComponent<eng::CanvasGroup>();
    group->interactable = on;
}

}  // namespace glim::road_map_calls
