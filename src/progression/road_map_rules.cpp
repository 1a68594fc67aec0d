/*
 * Answers what the roadmap shows and owes a player, from the prize table, a trophy count, the VIP
 * flag and the saved claim flags. A track's banner key first decides its kind, the kind with level
 * and VIP decides its state, and the state decides whether it counts as pending. The code here
 * only reads preferences and keeps no state of its own. Pointers handed back refer into the
 * caller's prize table, so they hold only while that table is neither changed nor destroyed.
 */
#include "progression/road_map_rules.h"

#include <algorithm>

#include "platform/preferences.h"
#include "progression/progression_keys.h"

namespace glim::road_map {

namespace {
constexpr std::string_view kCityPrefix = "UNLOCK_CITY_";
}  // namespace

// The search compares text, not addresses, because each `const char*` is matched against a
// string_view.
int BannerIndex(std::string_view key) {
    const auto* it = std::find(kBannerKeys.begin(), kBannerKeys.end(), key);
    return it == kBannerKeys.end() ? -1 : static_cast<int>(it - kBannerKeys.begin());
}

// The prefix alone is not enough: a city missing from kBannerKeys is no city banner, and KindOf
// hides its track.
bool IsCityBanner(std::string_view key) {
    return key.starts_with(kCityPrefix) && BannerIndex(key) >= 0;
}

Currency CurrencyOf(const SubReward& reward) {
    if (reward.type == "GEM") return Currency::Gem;
    if (reward.type == "CASH") return Currency::Cash;
    return Currency::None;
}

// This and the other accessors read through `prize` without a check, so a Track needs its prize
// set before use.
const std::string& Track::banner() const {
    return isFree ? prize->banner_free : prize->banner_premium;
}
const std::string& Track::text() const {
    return isFree ? prize->text_free : prize->text_premium;
}
const std::string& Track::tooltip() const {
    return isFree ? prize->tooltip_free : prize->tooltip_premium;
}
const std::vector<SubReward>& Track::rewards() const {
    return isFree ? prize->free : prize->premium;
}
std::string Track::claimKey() const {
    return ClaimKey(prize->level, isFree);
}

// The key is a prefix plus the level in decimal, so the free and premium tracks of one level are
// claimed separately. Saved claims are found by this exact text; changing its form would make
// claimed rewards claimable again.
std::string ClaimKey(int level, bool isFree) {
    return std::string(isFree ? progression_keys::kClaimRoadmapFreeLevel
                              : progression_keys::kClaimRoadmapPremiumLevel) +
           std::to_string(level);
}

// The order matters: an unlisted banner hides the track even when it has rewards, and a free city
// banner stays a City even when it carries currency.
TrackKind KindOf(const Track& track) {
    if (BannerIndex(track.banner()) < 0) return TrackKind::Hidden;
    if (track.isFree && IsCityBanner(track.banner())) return TrackKind::City;
    return track.rewards().empty() ? TrackKind::Unlock : TrackKind::Claim;
}

TrackState StateOf(const Track& track, int trophies, bool vip, const plat::Preferences& prefs) {
    const TrackKind kind = KindOf(track);
    if (kind == TrackKind::Hidden) return TrackState::Hidden;
    // Tested before the claim flag, so a premium track claimed earlier still reads as Locked once
    // `vip` is false.
    if (trophies < track.level() || (!track.isFree && !vip)) return TrackState::Locked;
    const bool claimed = prefs.GetBool(track.claimKey(), false);
    switch (kind) {
        case TrackKind::Unlock:
            return TrackState::Unlocked;
        case TrackKind::City:
            return claimed ? TrackState::CityPlayed : TrackState::CityPending;
        default:
            return claimed ? TrackState::Claimed : TrackState::Claimable;
    }
}

bool IsPending(TrackState state) {
    return state == TrackState::Claimable || state == TrackState::CityPending;
}

bool HasPendingTrack(const RoadMapPrizeData& data, int trophies, bool vip,
                     const plat::Preferences& prefs) {
    for (const RoadMapPrize& prize : data.roadMapPrizes) {
        // Skips rather than stops, so the table need not be sorted by level.
        if (prize.level > trophies) continue;
        for (bool isFree : {true, false}) {
            if (IsPending(StateOf(Track{&prize, isFree}, trophies, vip, prefs))) return true;
        }
    }
    return false;
}

int MaxLevel(const RoadMapPrizeData& data) {
    int level = 0;
    for (const RoadMapPrize& prize : data.roadMapPrizes) level = std::max(level, prize.level);
    return level;
}

// Later rows overwrite earlier ones, so the result is the highest reached level only if the table
// ascends. With levels 10, 20, 30 and 25 trophies it returns 20; with 5 trophies it returns
// `previous`.
int CurrentLevel(const RoadMapPrizeData& data, int trophies, int previous) {
    int level = previous;
    for (const RoadMapPrize& prize : data.roadMapPrizes) {
        if (prize.level <= trophies) level = prize.level;
    }
    return level;
}

const RoadMapPrize* PrizeAt(const RoadMapPrizeData& data, int level) {
    for (const RoadMapPrize& prize : data.roadMapPrizes) {
        if (prize.level == level) return &prize;
    }
    return nullptr;
}

int FirstBarLabel(int trophies) {
    // C++ division truncates toward zero, as the bar counts: 1 for 0..10, 11 for 11..20.
    return (trophies - 1) / kBarPoints * kBarPoints + 1;
}

std::vector<const RoadMapPrize*> BarPrizes(const RoadMapPrizeData& data, int trophies) {
    std::vector<const RoadMapPrize*> prizes;
    if (data.roadMapPrizes.empty()) return prizes;
    // For 15 trophies the first label is 11 and `last` is 21, so a prize at 21 still gets its
    // badge while one at 22 does not.
    const int last = FirstBarLabel(trophies) + kBarPoints;
    for (const RoadMapPrize& prize : data.roadMapPrizes) {
        if (trophies < prize.level && prize.level <= last) {
            prizes.push_back(&prize);
            break;
        }
    }
    const RoadMapPrize& final = data.roadMapPrizes.back();
    if (trophies >= final.level &&
        std::find(prizes.begin(), prizes.end(), &final) == prizes.end()) {
        prizes.push_back(&final);
    }
    return prizes;
}

}  // namespace glim::road_map
