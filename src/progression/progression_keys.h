#pragma once
// Preference keys and counter kinds of the daily rewards (missions, login calendar, spin),
// written once here and used by every file that reads or writes them.

namespace glim::progression_keys {

// Mission counters: one int per kind, counted where the action happens.
inline constexpr const char* kWinMatches = "WIN_XXX_MATCHES";
inline constexpr const char* kWinMatchesInARow = "WIN_XXX_MATCHES_IN_A_ROW";
inline constexpr const char* kCompleteMatches = "COMPLETE_XXX_MATCHES";
inline constexpr const char* kCollectPoints = "COLLECT_XXX_POINTS";
inline constexpr const char* kEarnSoftCurrency = "EARN_XXX_SOFT_CURRENCY";
inline constexpr const char* kEarnHardCurrency = "EARN_XXX_HARD_CURRENCY";
inline constexpr const char* kBuyItemSoftCurrency = "BUY_XXX_ITEM_SOFT_CURRENCY";
inline constexpr const char* kBuyItemHardCurrency = "BUY_XXX_ITEM_HARD_CURRENCY";
inline constexpr const char* kBuyItemAd = "BUY_XXX_ITEM_AD";
inline constexpr const char* kShareTime = "SHARE_XXX_TIME";
inline constexpr const char* kTakePhoto = "TAKE_XXX_PHOTO";

// Daily missions.
inline constexpr const char* kStartMissionTime = "START_MISSION_TIME";
inline constexpr const char* kMissionDay = "MISSION_DAY";
inline constexpr const char* kClaimSuffix = "_CLAIM";
inline constexpr const char* kSpecialMissionDone = "SPECIAL_MISSION_DONE";
inline constexpr const char* kIsFirstUnlockDaily = "IS_FIRST_UNLOCK_DAILY";
inline constexpr const char* kWinMatchRowValue = "WIN_MATCH_ROW_VALUE";
inline constexpr const char* kIsSpecialPlay = "isSpecialPlay";
inline constexpr const char* kSpecialRewardValue = "SpecialRewardValue";
inline constexpr const char* kSpecialRewardType = "SpecialRewardType";
// "EXISTS_TOPIC_" + topic id: the player joined that event.
inline constexpr const char* kExistsTopicPrefix = "EXISTS_TOPIC_";

// Daily login: "next_date_reward_event_" + the campaign's start date.
inline constexpr const char* kNextDateReward = "next_date_reward_event_";
inline constexpr const char* kNumDayGetGift = "num_day_get_gift";
inline constexpr const char* kIsTutDone = "IS_TUT_DONE";

// Daily spin.
inline constexpr const char* kLastSpin = "LAST_SPIN";
inline constexpr const char* kSpin = "isSpin";
inline constexpr const char* kSpinAds = "isSpinAds";
inline constexpr const char* kDailySpinTutShow = "DAILY_SPIN_TUT_SHOW";

// Roadmap: "CLAIM_ROADMAP_FREE_LEVEL_" / "CLAIM_ROADMAP_PREMIUM_LEVEL_" + level, the city
// announcement still to play, and the one claim being stored (finished at the next start).
inline constexpr const char* kClaimRoadmapFreeLevel = "CLAIM_ROADMAP_FREE_LEVEL_";
inline constexpr const char* kClaimRoadmapPremiumLevel = "CLAIM_ROADMAP_PREMIUM_LEVEL_";
inline constexpr const char* kIsUnlockNewCity = "IS_UNLOCK_NEW_CITY";
inline constexpr const char* kRoadmapClaimJournal = "ROADMAP_CLAIM_JOURNAL";

// Avatars: the highest avatar unlocked by advert.
inline constexpr const char* kSaveAvatarUnlock = "save_avatar_unlock";

// Currency kinds as the remote tables write them.
inline constexpr const char* kSoft = "SOFT";
inline constexpr const char* kHard = "HARD";

}  // namespace glim::progression_keys
