#pragma once
// The preference keys the home screen reads and writes, written once here. Keys owned by other
// subsystems come from their own headers (state/keys.h, progression/progression_keys.h).

namespace glim::menu_keys {

// Start of the server day in which the daily VIP reward popup was last considered.
inline constexpr const char* kLastDayJoinGame = "LAST_DAY_JOIN_GAME";
// Device-clock Unix seconds of the starter pack's last opening by itself.
inline constexpr const char* kAutoShowStarterPack = "AUTO_SHOW_STARTER_PACK";
// The event whose match was last won (0: none).
inline constexpr const char* kPreviousMatch = "PREVIOUS_MATCH";
inline constexpr const char* kStarterPackBought = "STARTER_PACK_BOUGHT";
// The comfort switches of the settings popup (off when absent).
inline constexpr const char* kLargerText = "LARGER_TEXT";
inline constexpr const char* kReducedMotion = "REDUCED_MOTION";

}  // namespace glim::menu_keys
