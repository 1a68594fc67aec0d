/*
 * Maps the place a shop was opened from to analytics names, an advert placement and a VIP open
 * action. The functions are stateless lookups over the same enum, so a new enumerator needs a case
 * in each of them or it gets that function's fallback.
 */
#include "store/placement_open_shop.h"

namespace glim {

// Event mode matters for three sources only: AddGemGameplay gives click_add_gem_event or
// click_add_gem_normal, while ShopHome gives click_home either way.
std::string ShopActionName(PlacementOpenShop source, bool eventMode) {
    using P = PlacementOpenShop;
    switch (source) {
        case P::AddGemGameplay:
            return eventMode ? "click_add_gem_event" : "click_add_gem_normal";
        case P::AddCashGameplay:
            return eventMode ? "click_add_cash_event" : "click_add_cash_normal";
        case P::ShopHome:
            return "click_home";
        case P::AddGemHome:
            return "click_add_gem_home";
        case P::AddCashHome:
            return "click_add_cash_home";
        case P::BuyItemGem:
            return eventMode ? "click_buy_item_gem_event" : "click_buy_item_gem_normal";
        case P::NotEnoughGemJoinEvent:
            return "not_enough_gem_join_event";
    }
    // Reached by a number cast to the enum that matches no enumerator. The switch has no default,
    // so compilers can warn when a case is left out.
    return "null";
}

// These names can't be derived from ShopActionName by adding a prefix: BuyItemGem is
// click_buy_item_gem_normal there and free_cash_not_enough_gem_buy_item_normal here.
std::string FreeCurrencySourceName(PlacementOpenShop source, bool eventMode) {
    using P = PlacementOpenShop;
    switch (source) {
        case P::AddGemGameplay:
            return eventMode ? "free_cash_add_gem_event" : "free_cash_add_gem_normal";
        case P::AddCashGameplay:
            return eventMode ? "free_cash_add_cash_event" : "free_cash_add_cash_normal";
        case P::ShopHome:
            return "free_cash_shop_home";
        case P::AddGemHome:
            return "free_cash_add_gem_home";
        case P::AddCashHome:
            return "free_cash_add_cash_home";
        case P::BuyItemGem:
            return eventMode ? "free_cash_not_enough_gem_buy_item_event"
                             : "free_cash_not_enough_gem_buy_item_normal";
        case P::NotEnoughGemJoinEvent:
            return "free_cash_not_enough_gem_join_event";
    }
    return "null";
}

// Takes no event mode: a source has one placement in both modes.
RewardedPlacementName FreeCashPlacement(PlacementOpenShop source) {
    using P = PlacementOpenShop;
    using R = RewardedPlacementName;
    switch (source) {
        case P::AddGemGameplay:
            return R::FreeCashAddGemGameplay;
        case P::AddCashGameplay:
            return R::FreeCashAddCashGameplay;
        case P::ShopHome:
            return R::FreeCashShopHome;
        case P::AddGemHome:
            return R::FreeCashAddGemHome;
        case P::AddCashHome:
            return R::FreeCashAddCashHome;
        case P::BuyItemGem:
            return R::FreeCashNotEnoughGemBuyItem;
        case P::NotEnoughGemJoinEvent:
            return R::FreeCashNotEnoughGemJoinEvent;
    }
    return R::FreeCashShopHome;
}

SubscriptionOpenAction VipOpenAction(PlacementOpenShop source, bool inMatch) {
    using P = PlacementOpenShop;
    using A = SubscriptionOpenAction;
    // The same source can give different answers: BuyItemGem is ClickBuyItem in a match but None
    // at home, and ShopHome is None in a match but ClickShopHome at home.
    if (inMatch) {
        switch (source) {
            case P::AddGemGameplay:
                return A::ClickAddGemGameplay;
            case P::AddCashGameplay:
                return A::ClickAddCashGameplay;
            case P::BuyItemGem:
                return A::ClickBuyItem;
            default:
                return A::None;
        }
    }
    switch (source) {
        case P::ShopHome:
            return A::ClickShopHome;
        case P::AddGemHome:
            return A::AddGemHome;
        case P::AddCashHome:
            return A::AddCashHome;
        case P::NotEnoughGemJoinEvent:
            return A::NotEnoughGemJoinEvent;
        default:
            return A::None;
    }
}

}  // namespace glim
