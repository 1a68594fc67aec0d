#pragma once
// The daily-mission counters, one call per action. The match, the result, the store and the
// sharing screens call these where the action happens; the missions panel only reads the
// counters, clears them when a new mission day begins and pays the rewards. Counters count
// whether or not today's table has a task of that kind.
#include <string_view>

namespace plat {
class Preferences;
}

namespace glim {

class DailyMissionCounters {
  public:
    // A match ended: "COMPLETE_XXX_MATCHES" +1; a win adds to "WIN_XXX_MATCHES" and to the
    // streak while it is below "WIN_MATCH_ROW_VALUE"; a loss resets an unreached streak.
    static void MatchFinished(plat::Preferences& prefs, bool won);
    // "COLLECT_XXX_POINTS" grows by the player's graded score.
    static void PointsCollected(plat::Preferences& prefs, int score);
    // A match paid `amount` of "SOFT" or "HARD" currency (other kinds count nowhere).
    static void CurrencyEarned(plat::Preferences& prefs, std::string_view rewardType, int amount);
    // An item bought with "SOFT" or "HARD" currency (other kinds count nowhere).
    static void ItemBought(plat::Preferences& prefs, std::string_view currencyType);
    // An item hired by watching an advert.
    static void ItemHiredByAd(plat::Preferences& prefs);
    // The look was shared.
    static void LookShared(plat::Preferences& prefs);
    // A photo of the look was saved to the gallery.
    static void PhotoSaved(plat::Preferences& prefs);

    // Adds `amount` (ignored when not positive) to the counter `kind`, stopping at the largest
    // int instead of wrapping.
    static void Add(plat::Preferences& prefs, std::string_view kind, int amount);
};

}  // namespace glim
