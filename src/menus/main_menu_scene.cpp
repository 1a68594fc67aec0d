#include "menus/main_menu_scene.h"

#include <cstdio>

#include "competition/find_competitor_panel.h"
#include "competition/popup_change_topic.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "menus/button_back.h"
#include "menus/home_parts.h"
#include "menus/main_menu_controller.h"
#include "menus/panel_inset_layout.h"
#include "menus/popup_exit_game.h"
#include "menus/setting_controller.h"
#include "menus/transistion.h"
#include "menus/ui_menu_controller.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/long_lived_objects.h"
#include "state/offline_popup.h"
#include "state/popup_update_require.h"
#include "state/records/name_list.h"
#include "state/records/parse_json.h"
#include "state/scene_names.h"

namespace glim {

namespace {

// The avatars a player can pick, in unlock order.
constexpr int kAvatarCount = 31;
constexpr const char* kCompetitorNames = "names/competitor_names.json";

// The built-in competitor names; an unreadable list leaves the opponent nameless, not the game.
std::vector<std::string> CompetitorNames(const Services& services) {
    NameList list;
    if (services.files != nullptr) {
        ParseJson(services.files->ReadBuiltinText(kCompetitorNames).value_or(""), list,
                  kCompetitorNames);
    }
    if (list.names.empty()) plat::Log().warn("{} holds no names", kCompetitorNames);
    return list.names;
}

// A full-screen node that a popup's screen class takes its layout under.
eng::Node* Holder(eng::Node* parent, const char* name) {
    eng::Node* node = parent->CreateUIChild(name);
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    return node;
}

}  // namespace

std::vector<Picture> SampleAvatars() {
    std::vector<Picture> avatars;
    for (int i = 0; i < kAvatarCount; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "builtin/ui/avatars/avatar_%02d.png", i);
        if (Picture picture = eng::SpriteCache::Default().Get(path)) avatars.push_back(picture);
    }
    return avatars;
}

std::unique_ptr<eng::Node> BuildMainMenuScene(LongLivedObjects& objects, bool withFeatures) {
    const Services& services = objects.services();
    auto root = std::make_unique<eng::Node>(kSceneMainMenu);
    root->MakeUI();
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    eng::Node* r = root.get();
    // The screen controllers sit on the root, so their start-up runs before the panels below.
    auto* menu = r->AddComponent<MainMenuController>(objects, SampleAvatars());
    auto* ui = r->AddComponent<UIMenuController>(services);

    // The popups, in drawing order, over the home screen.
    eng::Node* panels = eng::FindNamed(r, "panels");
    Holder(panels, "settingScreen")->AddComponent<SettingController>(services);
    auto* update = Holder(panels, "updateScreen")->AddComponent<PopupUpdateRequire>(services);
    update->popup->AddComponent<ButtonBack>(services, update->closeButton);
    menu->popupUpdateRequire = update;
    auto* offline = Holder(panels, "offlineScreen")->AddComponent<OfflinePopup>(services);
    offline->popup->AddComponent<ButtonBack>(services,
                                             eng::FindNamed(offline->popup, "offlineClose"));
    Holder(panels, "findCompetitorScreen")
        ->AddComponent<FindCompetitorPanel>(services, CompetitorNames(services));
    Holder(panels, "changeTopicScreen")->AddComponent<PopupChangeTopic>(services);
    // The features that plug in: one row each.
    if (withFeatures) {
        for (const HomePart& part : HomeParts()) {
            eng::Node* holder = Holder(panels, part.name.c_str());
            if (part.attach) part.attach(holder, objects);
        }
    }
    Holder(panels, "exitScreen")->AddComponent<PopupExitGame>(services);
    ui->BindPanels();

    // The bars and the home buttons keep clear of the notch and the banner.
    eng::FindNamed(r, "homeUI")->AddComponent<PanelInsetLayout>();

    // The overlay is made once and then lives for the whole run.
    if (Transistion::instance == nullptr) {
        Holder(r, "transistionScreen")->AddComponent<Transistion>(services);
    }
    return root;
}

}  // namespace glim
