#include "menus/home_parts.h"

#include "competition/lookbook_panel.h"
#include "engine/canvas.h"
#include "engine/node.h"
#include "events/event_menu_controller.h"
#include "menus/feature_tut.h"
#include "menus/tutorial_main_menu.h"
#include "progression/daily_mission_controller.h"
#include "progression/player_info_controller.h"
#include "progression/popup_daily_login.h"
#include "progression/popup_daily_spin.h"
#include "progression/road_map_bar_controller.h"
#include "progression/road_map_controller.h"
#include "services/social_share.h"
#include "store/store_home_part.h"

namespace glim {

namespace {
// Above the lookbook (255), below its breakdown popup (330), which never shows with them.
constexpr int kShareOrder = 300;
}  // namespace

const std::vector<HomePart>& HomeParts() {
    // Store, VIP, roadmap, events, daily rewards and tutorials add their rows here.
    static const std::vector<HomePart> parts = {
        {"dailyMissionScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<DailyMissionController>(objects.services());
         }},
        {"dailyLoginScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<PopupDailyLogin>(objects.services());
         }},
        {"dailySpinScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<PopupDailySpin>(objects.services());
         }},
        {"eventScreen",
         [](eng::Node* holder, LongLivedObjects&) { holder->AddComponent<EventMenuController>(); }},
        {"roadMapBarScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<RoadMapBarController>(objects.services());
         }},
        {"roadMapScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<RoadMapController>(objects.services());
         }},
        {"profileScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<PlayerInfoController>(objects.services());
         }},
        {"lookbookScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<LookbookPanel>(objects.services());
         }},
        // Sharing a look of the lookbook, or saving it to the gallery, with its topic's mark.
        {"shareScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             // Over the lookbook's own canvas: the mark and the photo notice show on the look.
             holder->AddComponent<eng::Canvas>()->sortingOrder = kShareOrder;
             auto* share = holder->AddComponent<SocialShare>(objects.services(), nullptr, nullptr);
             share->topicName = [] {
                 return LookbookPanel::instance != nullptr
                            ? LookbookPanel::instance->OpenTopicName()
                            : std::string();
             };
         }},
        // The hints point over the daily and event panels.
        {"tutorialMainMenuScreen",
         [](eng::Node* holder, LongLivedObjects&) { holder->AddComponent<TutorialMainMenu>(); }},
        {"featureTutScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<FeatureTUT>(objects.services());
         }},
        // Last: the shop and the purchase panels open over the daily and event panels.
        {"storeScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<StoreHomePart>(objects.services());
         }},
    };
    return parts;
}

}  // namespace glim
