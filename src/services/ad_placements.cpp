/*
 * Turns placement enum values into the texts sent to mediation and analytics, and decides which
 * placements carry an item or a topic. The texts sit in constant tables indexed by the enum's
 * numeric value: Row does the bounds check, then Pick chooses between the two spellings where the
 * mode matters. The yes/no rules at the end compare enum members directly and do not touch the
 * tables. Nothing here keeps state, and callers get pointers to constant text that they must not
 * free.
 */
#include "services/ad_placements.h"

#include <array>
#include <cstddef>

#include "services/tracking_names.h"

namespace glim {

namespace {

// Position is the contract: entry n belongs to the state whose value is n. Inserting or sorting
// entries would shift the later texts to the wrong states.
constexpr std::array<const char*, 16> kRewardedStateNames = {
    "Normal_Hire_Item",   "Event_Hire_Item", "X_Cash",
    "Shop_Free_Cash",     "More_Spin",       "Change_Topic",
    "Open_Gift",          "Increase_Gift",   "Popup_Free_Cash",
    "Unlocl_Event",       "Play_Event",      "Get_Discount",
    "Get_Pack_Saleoff",   "daily_reward_x2", "daily_next_reward",
    "unlock_next_avatar",
};

// Event-mode text, normal text (nullptr: the same text in both modes).
struct PlacementTexts {
    const char* event;
    const char* normal;
};

// Indexed by RewardedPlacementName in the same way. Because the size is written out, a surplus row
// fails to compile, but a forgotten one leaves null texts at the end without any error.
constexpr std::array<PlacementTexts, 22> kRewardedTexts = {{
    {"hire_item_event", "hire_item_normal"},
    {"not_enough_cash_buy_item_event", "not_enough_cash_buy_item_normal"},
    {"event_x3_cash", "normal_x3_cash"},
    {"change_topic", nullptr},
    {placement::event_join, nullptr},
    {placement::event_play, nullptr},
    {"not_enough_cash_join_event", nullptr},
    {"not_enough_cash_play_event", nullptr},
    {"free_cash_add_cash_event", "free_cash_add_cash_normal"},
    {"free_cash_add_gem_event", "free_cash_add_gem_normal"},
    {"free_cash_not_enough_gem_buy_item_event", "free_cash_not_enough_gem_buy_item_normal"},
    {"free_cash_not_enough_gem_join_event", nullptr},
    {placement::spin, nullptr},
    {"free_cash_shop_home", nullptr},
    {"free_cash_add_cash_home", nullptr},
    {"free_cash_add_gem_home", nullptr},
    {"event_open_gift", "normal_open_gift"},
    {"event_increase_gift", "normal_increase_gift"},
    {"daily_next_reward", nullptr},
    {"x2_daily_reward", nullptr},
    {"sale_off", nullptr},
    {"unlock_avatar", nullptr},
}};

// Mediation placement, then the analytics texts.
struct InterstitialTexts {
    const char* mediation;
    PlacementTexts analytics;
};

// Indexed by InterstitialPlacementName. Some rows share a mediation placement, such as the three
// with "Settings", so that text cannot be turned back into a placement; the analytics text tells
// them apart.
constexpr std::array<InterstitialTexts, 17> kInterstitialTexts = {{
    {"Submit_Item", {"event_submit_item", "normal_submit_item"}},
    {"Exit_Game", {"event_quit_match", "normal_quit_match"}},
    {"Events_Back", {"event_panel_close", nullptr}},
    {"Shop_Back", {"event_shop_close", "normal_shop_close"}},
    {"Makeup_Complete", {"event_exit_makeup_mode", "normal_exit_makeup_mode"}},
    {"Makeup_Selected", {"event_enter_makeup_mode", "normal_enter_makeup_mode"}},
    {"Category_click", {"event_change_type", "normal_change_type"}},
    {"Home_Screen", {"event_back_home", "normal_back_home"}},
    {"Events_Back", {"event_list_close", nullptr}},
    {"DailyTasks_Back", {"daily_task_close", nullptr}},
    {"DailySpin_Back", {"spin_close", nullptr}},
    {"Shop_Back", {"home_shop_close", nullptr}},
    {"Settings", {"setting_close", nullptr}},
    {"Settings", {"profile_close", nullptr}},
    {"Roadmap_Back", {"roadmap_back", nullptr}},
    {"Settings", {"avatar_close", nullptr}},
    {"", {"null", nullptr}},
}};

constexpr const char* kNull = "null";

template <typename Table, typename Enum>
const auto* Row(const Table& table, Enum value) {
    // A negative value would become a huge size_t here, so the single upper bound check below
    // rejects it too.
    const auto index = static_cast<size_t>(value);
    return index < table.size() ? &table[index] : nullptr;
}

// With eventMode false, {"event_x3_cash", "normal_x3_cash"} gives "normal_x3_cash", while
// {"change_topic", nullptr} gives "change_topic" in both modes.
const char* Pick(const PlacementTexts& texts, bool eventMode) {
    return eventMode || texts.normal == nullptr ? texts.event : texts.normal;
}

}  // namespace

const char* RewardedStateName(RewardedState state) {
    const auto* name = Row(kRewardedStateNames, state);
    return name ? *name : kNull;
}

const char* RewardedPlacementText(RewardedPlacementName placement, bool eventMode) {
    const auto* row = Row(kRewardedTexts, placement);
    return row ? Pick(*row, eventMode) : kNull;
}

const char* InterstitialPlacementText(InterstitialPlacementName placement, bool eventMode) {
    const auto* row = Row(kInterstitialTexts, placement);
    return row ? Pick(row->analytics, eventMode) : kNull;
}

// Does not depend on the mode. Outside the table the result is an empty text and not nullptr, so
// it can be turned into a std::string directly.
const char* InterstitialMediationPlacement(InterstitialPlacementName placement) {
    const auto* row = Row(kInterstitialTexts, placement);
    return row ? row->mediation : "";
}

bool RewardedPlacementNamesItem(RewardedPlacementName p) {
    using P = RewardedPlacementName;
    return p == P::HireItem || p == P::NotEnoughCashBuyItem || p == P::FreeCashNotEnoughGemBuyItem;
}

bool RewardedPlacementNamesTopic(RewardedPlacementName p) {
    using P = RewardedPlacementName;
    return p == P::ChangeTopic || p == P::EventJoin || p == P::EventPlay ||
           p == P::FreeCashNotEnoughGemJoinEvent;
}

// Built on RewardedPlacementNamesTopic, so a placement added there is included here as well.
// NotEnoughCashJoinEvent is true here but false there.
bool RewardedRewardNamesTopic(RewardedPlacementName p) {
    using P = RewardedPlacementName;
    return RewardedPlacementNamesTopic(p) || p == P::NotEnoughCashJoinEvent ||
           p == P::NotEnoughCashPlayEvent;
}

bool InterstitialPlacementNamesTopic(InterstitialPlacementName p) {
    using P = InterstitialPlacementName;
    return p == P::QuitMatch || p == P::EventPanelClose || p == P::BackHome;
}

}  // namespace glim
