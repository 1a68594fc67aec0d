#pragma once
// The names the verdict shares with the outside: preference keys, analytics placements and the
// texts it shows. Written once here; code uses the constants.

namespace glim::competition_keys {

// The chance, in percent, that the next match is a sure win.
inline constexpr const char* kCurrentWinProbability = "CURRENT_WIN_PROBABILITY";
inline constexpr int kDefaultWinProbability = 20;

// Multiplied rewards already taken without an advert.
inline constexpr const char* kFreeXRewards = "free_x_rewards";

// The gift score collected so far (spelled as the game has always stored it), and a full box
// that waits to be opened or declined.
inline constexpr const char* kScoreGift = "socre_gif";
inline constexpr const char* kGiftBoxPending = "GIFT_BOX_PENDING";

// Currency kinds as the content and the flight name them.
inline constexpr const char* kSoft = "SOFT";
inline constexpr const char* kHard = "HARD";

// Sorting layers of the verdict.
inline constexpr const char* kPlayerLose = "PlayerLose";
inline constexpr const char* kDressUp = "DressUp";
inline constexpr const char* kBotCompetitor = "Bot Competitor";
inline constexpr const char* kDefaultLayer = "Default";

}  // namespace glim::competition_keys
