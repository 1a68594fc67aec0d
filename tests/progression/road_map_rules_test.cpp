// The roadmap's rules over a small table of levels: what each track shows at each trophy count
// with and without VIP, the dot, the bar's labels and badges, and claims that pay once, also
// when the run dies at any write of the claim.
#include "progression/road_map_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fakes/fake_preferences.h"
#include "progression/road_map_claims.h"
#include "state/services.h"

namespace glim {
namespace {

using road_map::TrackState;

// Level 1: cash / cash. 2: an unlock / gems and cash. 5: a city (gems and cash) / cash.
// 7: an unknown banner with cash / an unknown currency kind. 9: cash / a city banner on the VIP
// side with gems.
RoadMapPrizeData Table() {
    RoadMapPrizeData data;
    auto add = [&](int level, std::string bf, std::vector<SubReward> f, std::string bp,
                   std::vector<SubReward> p) {
        RoadMapPrize prize;
        prize.level = level;
        prize.banner_free = std::move(bf);
        prize.free = std::move(f);
        prize.banner_premium = std::move(bp);
        prize.premium = std::move(p);
        data.roadMapPrizes.push_back(prize);
    };
    add(1, "REWARD_CASH", {{"CASH", 50}}, "REWARD_CASH", {{"CASH", 100}});
    add(2, "UNLOCK_DAILYSPIN", {}, "REWARD_GEM_AND_CASH", {{"GEM", 2}, {"CASH", 100}});
    add(5, "UNLOCK_CITY_Paris", {{"GEM", 6}, {"CASH", 300}}, "REWARD_CASH", {{"CASH", 300}});
    add(7, "REWARD_SHOES", {{"CASH", 70}}, "REWARD_GEM", {{"STAR", 4}});
    add(9, "REWARD_CASH", {{"CASH", 90}}, "UNLOCK_CITY_Tokyo", {{"GEM", 9}});
    return data;
}

// A track's state as a short word, for readable tables.
std::string Word(TrackState s) {
    switch (s) {
        case TrackState::Hidden:
            return "hidden";
        case TrackState::Locked:
            return "locked";
        case TrackState::Unlocked:
            return "unlocked";
        case TrackState::CityPending:
            return "city";
        case TrackState::CityPlayed:
            return "city-played";
        case TrackState::Claimable:
            return "claim";
        case TrackState::Claimed:
            return "claimed";
    }
    return "?";
}

// Free and VIP states of every level, "free/vip" each.
std::vector<std::string> States(const RoadMapPrizeData& data, int trophies, bool vip,
                                const plat::Preferences& prefs) {
    std::vector<std::string> out;
    for (const RoadMapPrize& prize : data.roadMapPrizes) {
        out.push_back(Word(road_map::StateOf({&prize, true}, trophies, vip, prefs)) + "/" +
                      Word(road_map::StateOf({&prize, false}, trophies, vip, prefs)));
    }
    return out;
}

TEST(RoadMapRules, WhatEachTrackShowsByTrophiesAndVip) {
    const RoadMapPrizeData data = Table();
    plat::FakePreferences prefs;
    struct Case {
        int trophies;
        bool vip;
        std::vector<std::string> states;  // levels 1, 2, 5, 7, 9
        bool dot;
    };
    const Case cases[] = {
        {0,
         false,
         {"locked/locked", "locked/locked", "locked/locked", "hidden/locked", "locked/locked"},
         false},
        {0,
         true,
         {"locked/locked", "locked/locked", "locked/locked", "hidden/locked", "locked/locked"},
         false},
        // A level is reached at exactly its trophy count; VIP entries stay locked without VIP.
        {1,
         false,
         {"claim/locked", "locked/locked", "locked/locked", "hidden/locked", "locked/locked"},
         true},
        {1,
         true,
         {"claim/claim", "locked/locked", "locked/locked", "hidden/locked", "locked/locked"},
         true},
        {5,
         false,
         {"claim/locked", "unlocked/locked", "city/locked", "hidden/locked", "locked/locked"},
         true},
        {5,
         true,
         {"claim/claim", "unlocked/claim", "city/claim", "hidden/locked", "locked/locked"},
         true},
        // A VIP city banner is an ordinary entry (its gems), never a second announcement.
        {9,
         true,
         {"claim/claim", "unlocked/claim", "city/claim", "hidden/claim", "claim/claim"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("trophies " + std::to_string(c.trophies) + (c.vip ? " VIP" : ""));
        EXPECT_EQ(States(data, c.trophies, c.vip, prefs), c.states);
        EXPECT_EQ(road_map::HasPendingTrack(data, c.trophies, c.vip, prefs), c.dot);
    }
}

TEST(RoadMapRules, EveryClaimableTrackPaysOnceAndTheDotClears) {
    const RoadMapPrizeData data = Table();
    plat::FakePreferences prefs;
    prefs.SetInt("SOFT_CURRENCY_VALUE", 1000);
    prefs.SetInt("HARD_CURRENCY_VALUE", 10);
    Services services;
    services.preferences = &prefs;
    RoadMapClaims claims(services);
    const int trophies = 9;
    // Without VIP first, then with it: the VIP entries reached before become claimable.
    for (bool vip : {false, true}) {
        for (const RoadMapPrize& prize : data.roadMapPrizes) {
            for (bool isFree : {true, false}) {
                const road_map::Track track{&prize, isFree};
                const TrackState state = road_map::StateOf(track, trophies, vip, prefs);
                if (state != TrackState::Claimable && state != TrackState::CityPending) continue;
                ASSERT_TRUE(claims.Claim(track.claimKey(), track.rewards(),
                                         state == TrackState::CityPending));
                EXPECT_FALSE(claims.Claim(track.claimKey(), track.rewards(), false))
                    << track.claimKey() << " paid twice";
            }
        }
        EXPECT_FALSE(road_map::HasPendingTrack(data, trophies, vip, prefs));
        // Reached VIP entries wait for VIP without lighting the dot, and light it with VIP.
        if (!vip) {
            EXPECT_TRUE(road_map::HasPendingTrack(data, trophies, true, prefs));
        }
    }
    // Free: 50 + 6 gems 300 (the city) + 90; VIP: 100, 2 gems 100, 300, nothing for "STAR",
    // 9 gems.
    EXPECT_EQ(prefs.GetInt("SOFT_CURRENCY_VALUE"), 1000 + 50 + 300 + 90 + 100 + 100 + 300);
    EXPECT_EQ(prefs.GetInt("HARD_CURRENCY_VALUE"), 10 + 6 + 2 + 9);
    EXPECT_EQ(
        States(data, trophies, true, prefs),
        (std::vector<std::string>{"claimed/claimed", "unlocked/claimed", "city-played/claimed",
                                  "hidden/claimed", "claimed/claimed"}));
    EXPECT_FALSE(prefs.HasKey("ROADMAP_CLAIM_JOURNAL"));
}

TEST(RoadMapRules, LevelsAndTheTrophyBar) {
    const RoadMapPrizeData data = Table();
    EXPECT_EQ(road_map::MaxLevel(data), 9);
    EXPECT_EQ(road_map::MaxLevel({}), 0);
    EXPECT_EQ(road_map::CurrentLevel(data, 0, 0), 0);
    EXPECT_EQ(road_map::CurrentLevel(data, 6, 0), 5);
    EXPECT_EQ(road_map::CurrentLevel({}, 6, 3), 3);
    for (auto [trophies, first] :
         {std::pair{0, 1}, {1, 1}, {10, 1}, {11, 11}, {20, 11}, {21, 21}}) {
        EXPECT_EQ(road_map::FirstBarLabel(trophies), first) << trophies;
    }
    auto levels = [&](int trophies) {
        std::vector<int> out;
        for (const RoadMapPrize* p : road_map::BarPrizes(data, trophies)) out.push_back(p->level);
        return out;
    };
    EXPECT_EQ(levels(0), std::vector<int>{1});
    EXPECT_EQ(levels(5), std::vector<int>{7});
    // The last level reached shows its own badge; beyond it nothing is next.
    EXPECT_EQ(levels(9), std::vector<int>{9});
    EXPECT_EQ(levels(15), std::vector<int>{9});
    EXPECT_TRUE(road_map::BarPrizes({}, 3).empty());
}

// Preferences that stop storing after `allowed` writes: the run died there.
class DyingPreferences : public plat::FakePreferences {
  public:
    int allowed = 1 << 30;
    bool SetInt(std::string_view key, int value) override {
        return Alive() && FakePreferences::SetInt(key, value);
    }
    bool SetString(std::string_view key, std::string_view value) override {
        return Alive() && FakePreferences::SetString(key, value);
    }
    bool DeleteKey(std::string_view key) override {
        return Alive() && FakePreferences::DeleteKey(key);
    }

  private:
    bool Alive() { return allowed-- > 0; }
};

TEST(RoadMapClaims, ACityUnlockKilledAtAnyWriteCreditsOnceAfterTheRestart) {
    const std::vector<SubReward> city{{"GEM", 6}, {"CASH", 300}};
    const std::string key = "CLAIM_ROADMAP_FREE_LEVEL_5";
    for (int kill = 0;; ++kill) {
        SCOPED_TRACE("killed after write " + std::to_string(kill));
        DyingPreferences disk;
        disk.SetInt("SOFT_CURRENCY_VALUE", 1000);
        disk.SetInt("HARD_CURRENCY_VALUE", 10);
        disk.SetInt("IS_UNLOCK_NEW_CITY", 1);
        Services services;
        services.preferences = &disk;
        disk.allowed = kill;
        const bool finished = RoadMapClaims(services).Claim(key, city, true).has_value();
        disk.allowed = 1 << 30;
        // The next start: a left-over step is finished, and the announcement replays only while
        // its key is unset.
        RoadMapClaims restarted(services);
        restarted.Recover();
        if (!disk.GetBool(key)) {
            EXPECT_TRUE(disk.GetBool("IS_UNLOCK_NEW_CITY"));
            restarted.Claim(key, city, true);
        }
        EXPECT_EQ(disk.GetInt("SOFT_CURRENCY_VALUE"), 1300);
        EXPECT_EQ(disk.GetInt("HARD_CURRENCY_VALUE"), 16);
        EXPECT_TRUE(disk.GetBool(key));
        EXPECT_FALSE(disk.GetBool("IS_UNLOCK_NEW_CITY", true));
        EXPECT_FALSE(disk.HasKey("ROADMAP_CLAIM_JOURNAL"));
        if (finished) break;
    }
}

TEST(RoadMapClaims, ADamagedJournalIsDroppedWithoutTouchingOtherKeys) {
    plat::FakePreferences prefs;
    Services services;
    services.preferences = &prefs;
    prefs.SetInt("SOFT_CURRENCY_VALUE", 1000);
    for (const char* entry :
         {"not json", R"({"key":"X","writes":[]})",
          R"({"key":"CLAIM_ROADMAP_FREE_LEVEL_1","writes":[["FULL_VERSION",1]]})",
          R"({"key":"CLAIM_ROADMAP_FREE_LEVEL_1","writes":[["SOFT_CURRENCY_VALUE","9"]]})"}) {
        prefs.SetString("ROADMAP_CLAIM_JOURNAL", entry);
        EXPECT_FALSE(RoadMapClaims(services).Recover()) << entry;
        EXPECT_FALSE(prefs.HasKey("ROADMAP_CLAIM_JOURNAL"));
        EXPECT_FALSE(prefs.HasKey("FULL_VERSION"));
        EXPECT_EQ(prefs.GetInt("SOFT_CURRENCY_VALUE"), 1000);
    }
    // A balance at its limit stays there.
    prefs.SetInt("SOFT_CURRENCY_VALUE", 2147483600);
    RoadMapClaims(services).Claim("CLAIM_ROADMAP_FREE_LEVEL_1", {{"CASH", 100}}, false);
    EXPECT_EQ(prefs.GetInt("SOFT_CURRENCY_VALUE"), 2147483647);
}

}  // namespace
}  // namespace glim
