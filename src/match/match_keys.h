#pragma once
// The names the match shares with the outside: preference keys, analytics event names and the
// texts it shows. Written once here; code uses the constants.

namespace glim::match_keys {

// Registers of bought and hired items (the match writes them; the starter pack's grant adds
// its items to the bought one).
inline constexpr const char* kItemBought = "ITEM_BOUGHT";
inline constexpr const char* kHireId = "HIRE_ID";
inline constexpr const char* kHireTime = "HIRE_TIME";
inline constexpr const char* kOldPrice = "OLD_PRICE";

// The best graded score, and the event whose match was just won (read by the home screen).
// The daily-mission counters are moved through DailyMissionCounters, whose keys they are.
inline constexpr const char* kHighestScore = "HIGHEST_SCORE";
inline constexpr const char* kPreviousMatch = "PREVIOUS_MATCH";

// Matches played: +1 each time the match scene starts.
inline constexpr const char* kNumberMatchPlayed = "NUMBER_MATCH_PLAYED_COUNT";

// The tie-break adds a whole number from 2 to 9 to the player's total.
inline constexpr int kTieBonusMin = 2;
inline constexpr int kTieBonusMax = 9;

}  // namespace glim::match_keys
