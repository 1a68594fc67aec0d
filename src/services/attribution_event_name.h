#pragma once
// The attribution events the game sends; the numbers are the game's own, and the name of each
// is its row in the token list of the settings.
#include <optional>
#include <string_view>

namespace glim {

enum class AttributionEventName {
    session_start = 0,
    first_open = 1,
    in_app_purchase = 2,
    ad_reward_impression = 3,
    inter_ad_impression = 4,
    normal_buy_item_cash = 5,
    normal_buy_item_gem = 6,
    normal_buy_item_ad = 7,
    normal_x3_cash = 8,
    change_topic = 9,
    items_submitted = 10,
    event_buy_item_cash = 11,
    event_buy_item_gem = 12,
    event_buy_item_ad = 13,
    event_x3_cash = 14,
    pass_lv1 = 15,
    pass_lv2 = 16,
    pass_lv3 = 17,
    pass_lv5 = 18,
    pass_lv8 = 19,
    pass_lv10 = 20,
    pass_lv15 = 21,
    pass_lv20 = 22,
    pass_lv30 = 23,
    pass_lv40 = 24,
    pass_lv50 = 25,
    normal_win_match = 26,
    normal_lose_match = 27,
    event_win_match = 28,
    event_lose_match = 29,
    d0_ad_reward_1imps = 37,
    d0_ad_reward_2imps = 38,
    d0_ad_reward_3imps = 39,
    d0_ad_reward_4imps = 40,
    d0_ad_reward_5imps = 41,
    d0_ad_reward_10imps = 42,
    d0_ad_reward_15imps = 43,
    d0_ad_reward_20imps = 44,
};

// The member name ("session_start"); "null" for a value outside the enum.
const char* AttributionEventText(AttributionEventName name);
// The member of that name, if there is one.
std::optional<AttributionEventName> ParseAttributionEventName(std::string_view text);

}  // namespace glim
