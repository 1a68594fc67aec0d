#pragma once
// Where the VIP offer was opened from, with its analytics action name.
#include <string>

namespace glim {

enum class SubscriptionOpenAction {
    None = 0,
    AddGemHome = 1,
    AddCashHome = 2,
    ClickRoadmap = 3,
    ClickHome = 4,
    ClickShopHome = 5,
    ClickProfile = 6,
    NotEnoughGemJoinEvent = 7,
    AutoShow = 8,
    ClickAddGemGameplay = 9,
    ClickAddCashGameplay = 10,
    ClickBuyItem = 11,
    UnlockVipType = 12,
    UnlockVipItem = 13,
    ClickChangeTopic = 14,
};

// "click_home", "click_add_gem_event" / "click_add_gem_normal", ...; "null" for None and any
// value outside the list.
std::string SubscriptionActionName(SubscriptionOpenAction action, bool eventMode);

}  // namespace glim
