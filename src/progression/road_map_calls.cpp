#include "progression/road_map_calls.h"

#include <set>

#include "engine/canvas_group.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "menus/feature_tut.h"
#include "menus/main_menu_controller.h"
#include "platform/log.h"

namespace glim::road_map_calls {

void Skipped(const std::string& call) {
    static std::set<std::string> reported;
    if (!reported.insert(call).second) return;
    plat::Log().info("Roadmap: {} skipped, not in the game yet", call);
}

void PrepareNewItems(int) {
    Skipped("NewItemPopup.InitPopupNewItem");
}

bool NewItemsLoaded() {
    return true;
}

bool ShowNewItems() {
    Skipped("NewItemPopup show");
    return false;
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
    if (group == nullptr) group = home->AddComponent<eng::CanvasGroup>();
    group->interactable = on;
}

}  // namespace glim::road_map_calls
