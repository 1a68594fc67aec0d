/*
 * Turns reported actions into changes of integers stored in the preferences under the mission
 * kinds' keys. The class holds no state: plain counts go through Add, while the win streak is
 * written directly because it can also fall back to zero. DailyMissions reads the same keys when
 * it builds its rows.
 */
#include "progression/daily_mission_counters.h"

#include <limits>

#include "platform/preferences.h"
#include "progression/progression_keys.h"

namespace glim {

namespace keys = progression_keys;

void DailyMissionCounters::Add(plat::Preferences& prefs, std::string_view kind, int amount) {
    if (amount <= 0) return;
    const int current = prefs.GetInt(kind, 0);
    // Comparing with the room left avoids computing a sum that would overflow int: with room for
    // 5, adding 8 stores the maximum.
    const int room = std::numeric_limits<int>::max() - current;
    prefs.SetInt(kind, amount > room ? std::numeric_limits<int>::max() : current + amount);
}

void DailyMissionCounters::MatchFinished(plat::Preferences& prefs, bool won) {
    Add(prefs, keys::kCompleteMatches, 1);
    // The streak is capped by the target of the streak task last shown: a reached streak stays
    // reached, an unreached one breaks on a loss.
    const int target = prefs.GetInt(keys::kWinMatchRowValue, 0);
    // With target 3, wins give 1, 2, 3 and then hold; a loss at 2 goes back to 0, a loss at 3
    // changes nothing. With no target stored it is 0, so the streak neither grows nor resets.
    const int streak = prefs.GetInt(keys::kWinMatchesInARow, 0);
    if (won) {
        Add(prefs, keys::kWinMatches, 1);
        if (streak < target) prefs.SetInt(keys::kWinMatchesInARow, streak + 1);
    } else if (streak < target) {
        prefs.SetInt(keys::kWinMatchesInARow, 0);
    }
}

void DailyMissionCounters::PointsCollected(plat::Preferences& prefs, int score) {
    Add(prefs, keys::kCollectPoints, score);
}

void DailyMissionCounters::CurrencyEarned(plat::Preferences& prefs, std::string_view rewardType,
                                          int amount) {
    if (rewardType == keys::kSoft) Add(prefs, keys::kEarnSoftCurrency, amount);
    if (rewardType == keys::kHard) Add(prefs, keys::kEarnHardCurrency, amount);
}

void DailyMissionCounters::ItemBought(plat::Preferences& prefs, std::string_view currencyType) {
    if (currencyType == keys::kSoft) Add(prefs, keys::kBuyItemSoftCurrency, 1);
    if (currencyType == keys::kHard) Add(prefs, keys::kBuyItemHardCurrency, 1);
}

void DailyMissionCounters::ItemHiredByAd(plat::Preferences& prefs) {
    Add(prefs, keys::kBuyItemAd, 1);
}

void DailyMissionCounters::LookShared(plat::Preferences& prefs) {
    Add(prefs, keys::kShareTime, 1);
}

void DailyMissionCounters::PhotoSaved(plat::Preferences& prefs) {
    Add(prefs, keys::kTakePhoto, 1);
}

}  // namespace glim
