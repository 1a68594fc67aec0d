/*
 * Turns the place the VIP offer was opened from into the action name its analytics report,
 * splitting the gameplay places into event and normal matches.
 */
#include "store/subscription_open_action.h"

namespace glim {

std::string SubscriptionActionName(SubscriptionOpenAction action, bool eventMode) {
    using A = SubscriptionOpenAction;
    // There is no default label, so compilers that warn about unhandled enumerators point at a new
    // one left without a name here.
    switch (action) {
        case A::None:
            return "null";
        case A::AddGemHome:
            return "click_add_gem_home";
        case A::AddCashHome:
            return "click_add_cash_home";
        case A::ClickRoadmap:
            return "click_roadmap";
        case A::ClickHome:
            return "click_home";
        case A::ClickShopHome:
            return "click_shop_home";
        case A::ClickProfile:
            return "click_profile";
        case A::NotEnoughGemJoinEvent:
            return "not_enough_gem_join_event";
        case A::AutoShow:
            return "auto_show";
        case A::ClickAddGemGameplay:
            return eventMode ? "click_add_gem_event" : "click_add_gem_normal";
        case A::ClickAddCashGameplay:
            return eventMode ? "click_add_cash_event" : "click_add_cash_normal";
        case A::ClickBuyItem:
            return eventMode ? "click_buy_item_event" : "click_buy_item_normal";
        case A::UnlockVipType:
            return "unlock_vip_type";
        case A::UnlockVipItem:
            return "unlock_vip_item";
        case A::ClickChangeTopic:
            return "click_change_topic";
    }
    // Reached by a value cast from a number outside the enum, such as 15; without it the function
    // would end without returning a string.
    return "null";
}

}  // namespace glim
