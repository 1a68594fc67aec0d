#pragma once
// Calls from the state controllers into controllers that come later in the game (events,
// adverts, notifications, sale-off, daily missions, the main menu's update notice). Each of
// those controllers fills its slot when it takes its `instance` and empties it when it goes;
// an empty slot means the controller does not exist and the call is skipped.
#include <functional>

namespace glim {

struct Hooks {
    // EventModeController.instance->Init()
    std::function<void()> eventModeInit;
    // AdController.instance->ShowBanner()
    std::function<void()> showBanner;
    // Enables the local-notification component.
    std::function<void()> enableNotifications;
    // Refreshes SaleoffController.isDiscount (sale-off status is 1) and returns it.
    std::function<bool()> refreshSaleoffDiscount;
    // Runs the daily-missions panel's internet check again when the panel is visible.
    std::function<void()> dailyMissionsRecheck;
    // Makes the main menu's update notice visible (it decides itself whether it stays).
    std::function<void()> showUpdateNotice;
    // ItemController.idItemSelected[typeId]: the id of the item the player wears in that
    // category, 0 for none (the submit interstitial reports the worn items).
    std::function<int(int typeId)> selectedItemOfType;

    // The one set of slots of the running game.
    static Hooks& Get() {
        static Hooks hooks;
        return hooks;
    }
};

}  // namespace glim
