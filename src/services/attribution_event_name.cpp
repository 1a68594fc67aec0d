/*
 * Translates between attribution event members and their texts, in both directions, from one
 * table. Both functions search the table row by row, because the enum numbers jump from 29 to 37
 * and cannot serve as positions. Names taken from the ev constants follow the analytics spelling,
 * so changing such a constant also changes which eventName the settings' token list must use.
 */
#include "services/attribution_event_name.h"

#include <array>
#include <utility>

#include "services/tracking_names.h"

namespace glim {

namespace {

using N = AttributionEventName;

// Where an analytics event of the same name exists, the name is taken from that table.
constexpr std::array<std::pair<N, const char*>, 38> kNames = {{
    {N::session_start, "session_start"},
    {N::first_open, "first_open"},
    {N::in_app_purchase, "in_app_purchase"},
    {N::ad_reward_impression, "ad_reward_impression"},
    {N::inter_ad_impression, "inter_ad_impression"},
    {N::normal_buy_item_cash, ev::normal_buy_item_cash},
    {N::normal_buy_item_gem, ev::normal_buy_item_gem},
    {N::normal_buy_item_ad, ev::normal_buy_item_ad},
    {N::normal_x3_cash, "normal_x3_cash"},
    {N::change_topic, "change_topic"},
    {N::items_submitted, ev::items_submitted},
    {N::event_buy_item_cash, ev::event_buy_item_cash},
    {N::event_buy_item_gem, ev::event_buy_item_gem},
    {N::event_buy_item_ad, ev::event_buy_item_ad},
    {N::event_x3_cash, "event_x3_cash"},
    {N::pass_lv1, ev::pass_lv1},
    {N::pass_lv2, ev::pass_lv2},
    {N::pass_lv3, ev::pass_lv3},
    {N::pass_lv5, ev::pass_lv5},
    {N::pass_lv8, "pass_lv8"},
    {N::pass_lv10, ev::pass_lv10},
    {N::pass_lv15, "pass_lv15"},
    {N::pass_lv20, ev::pass_lv20},
    {N::pass_lv30, "pass_lv30"},
    {N::pass_lv40, "pass_lv40"},
    {N::pass_lv50, "pass_lv50"},
    {N::normal_win_match, "normal_win_match"},
    {N::normal_lose_match, ev::normal_lose_match},
    {N::event_win_match, "event_win_match"},
    {N::event_lose_match, ev::event_lose_match},
    {N::d0_ad_reward_1imps, ev::d0_ad_reward_1imps},
    {N::d0_ad_reward_2imps, ev::d0_ad_reward_2imps},
    {N::d0_ad_reward_3imps, ev::d0_ad_reward_3imps},
    {N::d0_ad_reward_4imps, ev::d0_ad_reward_4imps},
    {N::d0_ad_reward_5imps, ev::d0_ad_reward_5imps},
    {N::d0_ad_reward_10imps, ev::d0_ad_reward_10imps},
    {N::d0_ad_reward_15imps, ev::d0_ad_reward_15imps},
    {N::d0_ad_reward_20imps, ev::d0_ad_reward_20imps},
}};

}  // namespace

// The pointer refers to constant text and stays valid for the whole run. An unlisted value gives
// the word "null", not a null pointer.
const char* AttributionEventText(AttributionEventName name) {
    for (const auto& [member, text] : kNames) {
        if (member == name) return text;
    }
    return "null";
}

// Compares whole texts, case included: "pass_lv1" finds pass_lv1, while "Pass_lv1" finds nothing.
// Each row needs a real text, since comparing with a null one is undefined; keep the array size
// equal to the number of rows.
std::optional<AttributionEventName> ParseAttributionEventName(std::string_view text) {
    for (const auto& [member, name] : kNames) {
        if (text == name) return member;
    }
    return std::nullopt;
}

}  // namespace glim
