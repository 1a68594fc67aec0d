#include "menus/home_parts.h"

#include "engine/node.h"
#include "events/event_menu_controller.h"
#include "progression/daily_mission_controller.h"
#include "progression/popup_daily_login.h"
#include "progression/popup_daily_spin.h"
#include "store/store_home_part.h"

namespace glim {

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
        // Last: the shop and the purchase panels open over the daily and event panels.
        {"storeScreen",
         [](eng::Node* holder, LongLivedObjects& objects) {
             holder->AddComponent<StoreHomePart>(objects.services());
         }},
    };
    return parts;
}

}  // namespace glim
