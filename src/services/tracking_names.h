/*
 * Holds compile-time text and no behaviour: a caller takes an event from `ev`, its keys from
 * `param` and, where the value is a fixed word, that word from `val` or `placement`. The keys in
 * `user_property` stand apart from the events. Inline constexpr pointers let many sources include
 * the header while sharing one object per name, with no .cpp needed. Identifier and text agree
 * everywhere except in `type_prefix`; editing the text changes what is reported, while renaming
 * the identifier alone does not.
 */
#pragma once
// The one table of analytics names: every event, parameter, fixed parameter value and user
// property the game reports, spelled once here. Screens and controllers name them as
// `ev::normal_start_match`, `param::topic_value`; nothing else spells them.

namespace glim {

namespace ev {
// Start-up and the first main menu.
inline constexpr const char* game_load_failed = "game_load_failed";
inline constexpr const char* main_menu_first_time_loaded = "main_menu_first_time_loaded";
// Adverts.
inline constexpr const char* ad_request = "ad_request";
inline constexpr const char* ad_impression = "ad_impression";
inline constexpr const char* ad_reward_completed = "ad_reward_completed";
inline constexpr const char* ad_complete = "ad_complete";
inline constexpr const char* ad_user_click = "ad_user_click";
inline constexpr const char* ad_reward_prompt = "ad_reward_prompt";
// The capitals belong to the reported text. The other names in `ev` are lower case, but evening
// this one out would report a different string from the one used so far.
inline constexpr const char* Impression_Ads_Revenue = "Impression_Ads_Revenue";
// Currency earned and spent.
inline constexpr const char* source = "source";
// The pair is uneven on purpose of spelling alone: "source" is singular and "sinks" plural. Code
// that derives one from the other, or adds an "s", would produce a name this table does not have.
inline constexpr const char* sinks = "sinks";
// Rewarded adverts opened on the first day.
inline constexpr const char* d0_ad_reward_1imps = "d0_ad_reward_1imps";
// The counts run 1 to 5 and then jump to 10, 15 and 20. A name built from a running counter would
// leave the table at the sixth advert, as "d0_ad_reward_6imps" does not exist, so a caller has to
// pick from these eight.
inline constexpr const char* d0_ad_reward_2imps = "d0_ad_reward_2imps";
inline constexpr const char* d0_ad_reward_3imps = "d0_ad_reward_3imps";
inline constexpr const char* d0_ad_reward_4imps = "d0_ad_reward_4imps";
inline constexpr const char* d0_ad_reward_5imps = "d0_ad_reward_5imps";
inline constexpr const char* d0_ad_reward_10imps = "d0_ad_reward_10imps";
inline constexpr const char* d0_ad_reward_15imps = "d0_ad_reward_15imps";
inline constexpr const char* d0_ad_reward_20imps = "d0_ad_reward_20imps";
// The match.
inline constexpr const char* pass_lv1 = "pass_lv1";
// The levels are sparse as well: 1, 2, 3, 5, 10 and 20. Level 4 has no constant, so a caller needs
// a lookup that can answer "nothing to report" rather than "pass_lv" plus the number.
inline constexpr const char* pass_lv2 = "pass_lv2";
inline constexpr const char* pass_lv3 = "pass_lv3";
inline constexpr const char* pass_lv5 = "pass_lv5";
inline constexpr const char* pass_lv10 = "pass_lv10";
inline constexpr const char* pass_lv20 = "pass_lv20";
inline constexpr const char* normal_lose_match = "normal_lose_match";
// Match events come in pairs, with the mode as a prefix of the name. A change to one half, such as
// a new parameter, usually concerns its `normal_` or `event_` twin too.
inline constexpr const char* event_lose_match = "event_lose_match";
inline constexpr const char* normal_buy_item_ad = "normal_buy_item_ad";
// Two modes times three ways to pay give six separate names. The payment is the suffix, so "ad",
// "cash" and "gem" are told apart by the event itself.
inline constexpr const char* event_buy_item_ad = "event_buy_item_ad";
inline constexpr const char* normal_buy_item_cash = "normal_buy_item_cash";
inline constexpr const char* event_buy_item_cash = "event_buy_item_cash";
inline constexpr const char* normal_buy_item_gem = "normal_buy_item_gem";
inline constexpr const char* event_buy_item_gem = "event_buy_item_gem";
inline constexpr const char* items_submitted = "items_submitted";
inline constexpr const char* normal_start_match = "normal_start_match";
inline constexpr const char* event_start_match = "event_start_match";
// Events, roadmap, daily missions, spin.
inline constexpr const char* event_claim_reward = "event_claim_reward";
inline constexpr const char* roadmap_open = "roadmap_open";
inline constexpr const char* roadmap_claim = "roadmap_claim";
inline constexpr const char* dailytask_open = "dailytask_open";
inline constexpr const char* dailytask_generate_new_tasks = "dailytask_generate_new_tasks";
inline constexpr const char* dailytask_claim_task = "dailytask_claim_task";
inline constexpr const char* dailytask_unlocked_secret_mode = "dailytask_unlocked_secret_mode";
inline constexpr const char* dailytask_play_secret_mode = "dailytask_play_secret_mode";
inline constexpr const char* spin_open = "spin_open";
inline constexpr const char* spin_out_of_turn = "spin_out_of_turn";
// Store.
inline constexpr const char* weekly_sub_ltv = "weekly_sub_ltv";
// The plan words here differ from the values of `param::sub`: "month" plus "_sub_ltv" gives
// "month_sub_ltv", which is not this name. Choose the constant by plan instead of assembling it.
inline constexpr const char* monthly_sub_ltv = "monthly_sub_ltv";
inline constexpr const char* yearly_sub_ltv = "yearly_sub_ltv";
inline constexpr const char* premium_show = "premium_show";
// The buy name and its `_success` form are distinct events, as they are for the shop and the
// starter pack below. Matching by the prefix "premium_buy" would count both together.
inline constexpr const char* premium_buy = "premium_buy";
inline constexpr const char* premium_buy_success = "premium_buy_success";
inline constexpr const char* shop_open = "shop_open";
inline constexpr const char* shop_buy = "shop_buy";
inline constexpr const char* shop_buy_success = "shop_buy_success";
inline constexpr const char* starterpack_open = "starterpack_open";
inline constexpr const char* starterpack_buy = "starterpack_buy";
inline constexpr const char* starterpack_buy_success = "starterpack_buy_success";
// Sharing and rating.
inline constexpr const char* click_camera = "click_camera";
inline constexpr const char* click_share = "click_share";
inline constexpr const char* rate_show_do_you_like = "rate_show_do_you_like";
inline constexpr const char* rate_yes_like = "rate_yes_like";
inline constexpr const char* rate_no_like = "rate_no_like";
inline constexpr const char* rate_send_feedback = "rate_send_feedback";
inline constexpr const char* rate_5star = "rate_5star";
// This text begins with the whole of `rate_5star`, so the two must be compared in full; a prefix
// match would mix them.
inline constexpr const char* rate_5star_setting = "rate_5star_setting";
}  // namespace ev

namespace param {
inline constexpr const char* load_time = "load_time";
inline constexpr const char* ad_platform = "ad_platform";
inline constexpr const char* ad_source = "ad_source";
inline constexpr const char* ad_unit_name = "ad_unit_name";
inline constexpr const char* ad_format = "ad_format";
inline constexpr const char* is_load = "is_load";
inline constexpr const char* is_show = "is_show";
inline constexpr const char* currency = "currency";
inline constexpr const char* value = "value";
// This is the key; the words that go under it are in the namespace of the same name further down.
// `param::placement` and `placement::spin` therefore name a key and a value, and both may appear
// in one report.
inline constexpr const char* placement = "placement";
inline constexpr const char* topic_value = "topic_value";
inline constexpr const char* item = "item";
inline constexpr const char* ad_duration = "ad_duration";
inline constexpr const char* end_type = "end_type";
// A complete key of its own. It lacks the trailing underscore of `type_prefix` below, so the two
// never yield the same text.
inline constexpr const char* type = "type";
inline constexpr const char* amount = "amount";
inline constexpr const char* level = "level";
inline constexpr const char* mode = "mode";
inline constexpr const char* result = "result";
inline constexpr const char* rank = "rank";
inline constexpr const char* reward_type = "reward_type";
inline constexpr const char* action = "action";
inline constexpr const char* day = "day";
inline constexpr const char* package = "package";
inline constexpr const char* product_id = "product_id";
inline constexpr const char* price = "price";
inline constexpr const char* quantity = "quantity";
// The VIP plan of a premium report: "week", "month" or "year".
inline constexpr const char* sub = "sub";
// One parameter per worn category: "type_" + the type id.
inline constexpr const char* type_prefix = "type_";
}  // namespace param

// Fixed parameter values.
namespace val {
// The ISO 4217 code, which is written in capitals, unlike the in-game `cash` and `gem` that
// follow.
inline constexpr const char* USD = "USD";
inline constexpr const char* cash = "cash";
inline constexpr const char* gem = "gem";
inline constexpr const char* done = "done";
inline constexpr const char* quit = "quit";
inline constexpr const char* event = "event";
// `event` and `normal` are the same words that prefix the paired names in `ev`, here as plain
// values for reports that keep the mode in a parameter.
inline constexpr const char* normal = "normal";
inline constexpr const char* win = "win";
inline constexpr const char* lose = "lose";
// What a roadmap announcement unlocked ("reward_type" of "roadmap_claim").
inline constexpr const char* unlock_items = "unlock_items";
inline constexpr const char* unlock_avatar = "unlock_avatar";
inline constexpr const char* unlock_spin = "unlock_spin";
// A fixed word like its three neighbours, unrelated to `param::type_prefix`, which is only the
// beginning of a key.
inline constexpr const char* unlock_type = "unlock_type";
}  // namespace val

// Where currency was earned or spent ("source" and "sinks" placements besides the advert ones).
namespace placement {
inline constexpr const char* shop_pack = "shop_pack";
inline constexpr const char* starterpack = "starterpack";
inline constexpr const char* vip_member = "vip_member";
inline constexpr const char* spin = "spin";
inline constexpr const char* daily_mission = "daily_mission";
inline constexpr const char* daily_login = "daily_login";
// Currency spent on items is placed by mode alone. The way of paying is not part of this text,
// whereas the `ev` names add "_ad", "_cash" or "_gem" to the same stem.
inline constexpr const char* normal_buy_item = "normal_buy_item";
inline constexpr const char* event_buy_item = "event_buy_item";
inline constexpr const char* event_play = "event_play";
inline constexpr const char* event_join = "event_join";
inline constexpr const char* event_ranking_reward = "event_ranking_reward";
// The match result and the gift box.
inline constexpr const char* normal_result = "normal_result";
inline constexpr const char* event_result = "event_result";
inline constexpr const char* normal_open_gift = "normal_open_gift";
inline constexpr const char* event_open_gift = "event_open_gift";
inline constexpr const char* roadmap_reward = "roadmap_reward";
// Distinct from `roadmap_reward` just above, although it is a prefix of it; the two are separate
// placements and need an exact comparison.
inline constexpr const char* roadmap = "roadmap";
}  // namespace placement

namespace user_property {
// These are keys without values: whoever sets the property supplies the current amount, and
// nothing here keeps it up to date.
inline constexpr const char* cur_cash = "cur_cash";
inline constexpr const char* cur_gem = "cur_gem";
inline constexpr const char* cur_trophy = "cur_trophy";
inline constexpr const char* is_offline = "is_offline";
}  // namespace user_property

}  // namespace glim
