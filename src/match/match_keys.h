#pragma once
// The names the match shares with the outside: preference keys, analytics event names and the
// texts it shows. Written once here; code uses the constants.

namespace glim::match_keys {

// Registers of bought and hired items (the match is their only writer).
inline constexpr const char* kItemBought = "ITEM_BOUGHT";
inline constexpr const char* kHireId = "HIRE_ID";
inline constexpr const char* kHireTime = "HIRE_TIME";
inline constexpr const char* kOldPrice = "OLD_PRICE";

// Daily-mission counters the match moves.
inline constexpr const char* kWinMatches = "WIN_XXX_MATCHES";
inline constexpr const char* kWinMatchesInARow = "WIN_XXX_MATCHES_IN_A_ROW";
inline constexpr const char* kWinMatchRowValue = "WIN_MATCH_ROW_VALUE";
inline constexpr const char* kCompleteMatches = "COMPLETE_XXX_MATCHES";
inline constexpr const char* kBuyItemSoft = "BUY_XXX_ITEM_SOFT_CURRENCY";
inline constexpr const char* kBuyItemHard = "BUY_XXX_ITEM_HARD_CURRENCY";
inline constexpr const char* kBuyItemAd = "BUY_XXX_ITEM_AD";
inline constexpr const char* kCollectPoints = "COLLECT_XXX_POINTS";
inline constexpr const char* kHighestScore = "HIGHEST_SCORE";
inline constexpr const char* kPreviousMatch = "PREVIOUS_MATCH";

// A match started from a daily mission carries its own prize.
inline constexpr const char* kIsSpecialPlay = "isSpecialPlay";
inline constexpr const char* kSpecialRewardValue = "SpecialRewardValue";
inline constexpr const char* kSpecialRewardType = "SpecialRewardType";

// General keys of the player's state the match reads or moves.
inline constexpr const char* kWinCounted = "WIN_COUNTED";
inline constexpr const char* kIsTutDone = "IS_TUT_DONE";
inline constexpr const char* kFullVersion = "FULL_VERSION";
inline constexpr const char* kNumberMatchPlayed = "NUMBER_MATCH_PLAYED_COUNT";

// Analytics events and parameters.
inline constexpr const char* kItemsSubmitted = "items_submitted";
inline constexpr const char* kNormalBuyItemAd = "normal_buy_item_ad";
inline constexpr const char* kEventBuyItemAd = "event_buy_item_ad";
inline constexpr const char* kNormalBuyItemCash = "normal_buy_item_cash";
inline constexpr const char* kEventBuyItemCash = "event_buy_item_cash";
inline constexpr const char* kNormalBuyItemGem = "normal_buy_item_gem";
inline constexpr const char* kEventBuyItemGem = "event_buy_item_gem";
inline constexpr const char* kNormalBuyItem = "normal_buy_item";
inline constexpr const char* kEventBuyItem = "event_buy_item";
inline constexpr const char* kNormalLoseMatch = "normal_lose_match";
inline constexpr const char* kEventLoseMatch = "event_lose_match";
inline constexpr const char* kParamItem = "item";
inline constexpr const char* kParamTopic = "topic_value";

// The tie-break adds a whole number from 2 to 9 to the player's total.
inline constexpr int kTieBonusMin = 2;
inline constexpr int kTieBonusMax = 9;

}  // namespace glim::match_keys
