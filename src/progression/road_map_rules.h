#pragma once
// The roadmap's rules, apart from its screens: the banner keys, what each track of a prize level
// shows at a trophy count (locked, claimable, claimed, an unlock, a city to announce), its claim
// key, the red dot, the current level and the prizes of the trophy bar. The panel, the dot and
// the bar all decide through these, so they always agree.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "state/records/road_map_prize.h"

namespace plat {
class Preferences;
}

namespace glim::road_map {

// The banner keys in the order of their pictures; a key not listed hides its track.
inline constexpr std::array<const char*, 25> kBannerKeys = {
    "REWARD_CASH",        "REWARD_GEM",        "REWARD_GEM_AND_CASH",   "UNLOCK_AVATAR",
    "UNLOCK_BAG",         "UNLOCK_BLUSH",      "UNLOCK_CITY_Berlin",    "UNLOCK_CITY_Dubai",
    "UNLOCK_CITY_London", "UNLOCK_CITY_Milan", "UNLOCK_CITY_NewDelh",   "UNLOCK_CITY_NewYork",
    "UNLOCK_CITY_Paris",  "UNLOCK_CITY_Rio",   "UNLOCK_CITY_Singapore", "UNLOCK_CITY_Sydney",
    "UNLOCK_CITY_Tokyo",  "UNLOCK_DAILYSPIN",  "UNLOCK_EARRINGS",       "UNLOCK_EVENT_MODE",
    "UNLOCK_EYEBROWS",    "UNLOCK_GLASS",      "UNLOCK_ITEMS",          "UNLOCK_NECKLACE",
    "UNLOCK_TATTOO"};

// Position of a banner key in kBannerKeys, or -1.
int BannerIndex(std::string_view key);
bool IsCityBanner(std::string_view key);

// What a sub-reward pays: "GEM" hard currency, "CASH" soft currency, anything else nothing.
enum class Currency { None, Gem, Cash };
Currency CurrencyOf(const SubReward& reward);

// One track of a prize level, as the data gives it.
struct Track {
    const RoadMapPrize* prize = nullptr;
    bool isFree = true;

    int level() const { return prize->level; }
    const std::string& banner() const;
    const std::string& text() const;
    const std::string& tooltip() const;
    const std::vector<SubReward>& rewards() const;
    // "CLAIM_ROADMAP_FREE_LEVEL_" or "CLAIM_ROADMAP_PREMIUM_LEVEL_" + level.
    std::string claimKey() const;
};
std::string ClaimKey(int level, bool isFree);

// A city banner announces a city on the free track; the announcement credits the free track
// and sets its key, so a city banner on the premium track is read as an ordinary entry.
enum class TrackKind { Hidden, City, Claim, Unlock };
TrackKind KindOf(const Track& track);

enum class TrackState {
    Hidden,       // unknown banner key
    Locked,       // below its level, or premium for a player without VIP
    Unlocked,     // an announcement without currency, reached
    CityPending,  // a reached city whose announcement has not played
    CityPlayed,   // a reached city, announced
    Claimable,    // currency to claim
    Claimed,
};
TrackState StateOf(const Track& track, int trophies, bool vip, const plat::Preferences& prefs);
// Reached tracks a player can still act on: the roadmap dot lights for these and only these.
bool IsPending(TrackState state);

// True when some prize at or below the trophy count has a pending track.
bool HasPendingTrack(const RoadMapPrizeData& data, int trophies, bool vip,
                     const plat::Preferences& prefs);
// The largest level of the table (0 when empty).
int MaxLevel(const RoadMapPrizeData& data);
// The level of the last prize in table order at or below the trophy count, else `previous`.
int CurrentLevel(const RoadMapPrizeData& data, int trophies, int previous);
// The first prize (in table order) whose level equals `level`, or null.
const RoadMapPrize* PrizeAt(const RoadMapPrizeData& data, int level);

// The trophy bar: points labelled from ((T - 1) / 10) * 10 + 1 (truncated toward zero).
inline constexpr int kBarPoints = 10;
int FirstBarLabel(int trophies);
// The prizes the bar shows a badge for: the first with T < level <= first label + points, and
// the last prize too once T has reached it.
std::vector<const RoadMapPrize*> BarPrizes(const RoadMapPrizeData& data, int trophies);

}  // namespace glim::road_map
