/*
 * Turns a track's rewards into a short list of absolute values, journals the list, then stores it
 * key by key. Claim builds the list and Recover reads one back from the journal; both hand it to
 * Apply, which sends each value through SetValue and removes the journal entry last. Balances must
 * come before the claim key in the list, because Apply takes a set claim key as proof that the
 * balances are stored.
 */
#include "progression/road_map_claims.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/progression_keys.h"
#include "progression/road_map_rules.h"
#include "state/game_manager.h"
#include "state/keys.h"

namespace glim {

namespace {

bool IsClaimKey(const std::string& key) {
    return key.starts_with(progression_keys::kClaimRoadmapFreeLevel) ||
           key.starts_with(progression_keys::kClaimRoadmapPremiumLevel);
}

int SaturatingAdd(int balance, int amount) {
    if (amount <= 0) return balance;
    // Tests the room left before adding, since signed overflow is undefined. With balance
    // 2147483600 and amount 100 the limit is 2147483547, so the result is 2147483647.
    if (balance > std::numeric_limits<int>::max() - amount) return std::numeric_limits<int>::max();
    return balance + amount;
}

}  // namespace

std::optional<RoadMapClaims::Paid> RoadMapClaims::Claim(const std::string& claimKey,
                                                        const std::vector<SubReward>& rewards,
                                                        bool city) {
    plat::Preferences* prefs = services_.preferences;
    if (prefs == nullptr || prefs->GetBool(claimKey, false)) return std::nullopt;
    // Whatever a killed run left half-done is finished before this step reads the balances.
    Recover();
    Paid paid;
    // Sums per currency first, so each balance gets one write: 20 and 30 gems become a single 50.
    // Two absolute writes worked out from the same stored balance would lose the first.
    for (const SubReward& reward : rewards) {
        if (reward.value <= 0) continue;
        switch (road_map::CurrencyOf(reward)) {
            case road_map::Currency::Gem:
                paid.gem = SaturatingAdd(paid.gem, reward.value);
                break;
            case road_map::Currency::Cash:
                paid.cash = SaturatingAdd(paid.cash, reward.value);
                break;
            case road_map::Currency::None:
                break;
        }
    }
    std::vector<Write> writes;
    if (paid.gem > 0) {
        writes.push_back(
            {pref::kHardCurrency, SaturatingAdd(prefs->GetInt(pref::kHardCurrency, 0), paid.gem)});
    }
    if (paid.cash > 0) {
        writes.push_back(
            {pref::kSoftCurrency, SaturatingAdd(prefs->GetInt(pref::kSoftCurrency, 0), paid.cash)});
    }
    writes.push_back({claimKey, 1});
    if (city) writes.push_back({progression_keys::kIsUnlockNewCity, 0});

    nlohmann::json entry = {{"key", claimKey}, {"writes", nlohmann::json::array()}};
    // Each write becomes a two-element array, the shape Read insists on. Paying 50 gems onto 100
    // journals the hard currency key with 150, then the claim key with 1.
    for (const Write& w : writes) entry["writes"].push_back({w.key, w.value});
    if (!prefs->SetString(progression_keys::kRoadmapClaimJournal, entry.dump())) {
        plat::Log().error("Roadmap: could not store the claim of {}; nothing credited", claimKey);
        return std::nullopt;
    }
    if (!Apply(claimKey, writes)) return std::nullopt;
    return paid;
}

bool RoadMapClaims::SetValue(const Write& write) {
    plat::Preferences* prefs = services_.preferences;
    GameManager* gm = GameManager::instance;
    // Balances go through the player state so every counter and user property follows.
    if (gm != nullptr && write.key == pref::kSoftCurrency) {
        gm->softCurrencyChanged(write.value);
    } else if (gm != nullptr && write.key == pref::kHardCurrency) {
        gm->hardCurrencyChanged(write.value);
    } else {
        return prefs->SetInt(write.key, write.value);
    }
    // The GameManager calls above yield no result here, so the stored value is read back. The
    // default is one less than the value wanted: for 150, a missing key reads as 149 and counts as
    // a failure.
    return prefs->GetInt(write.key, write.value - 1) == write.value;
}

bool RoadMapClaims::Apply(const std::string& claimKey, const std::vector<Write>& writes) {
    plat::Preferences* prefs = services_.preferences;
    // The claim key is written after the balances: once it is set, they are too.
    const bool balancesDone = prefs->GetBool(claimKey, false);
    for (const Write& w : writes) {
        const bool balance = w.key == pref::kSoftCurrency || w.key == pref::kHardCurrency;
        // Matters when the claim key was stored but the journal entry stayed: the entry still says
        // 150, yet the player may since have spent down to 120, and writing 150 again would hand
        // the 30 back.
        if (balance && balancesDone) continue;
        if (!SetValue(w)) {
            plat::Log().error("Roadmap: could not store {} for {}; finished at the next start",
                              w.key, claimKey);
            // The entry stays in place, so the next Recover, from the controller's Start or from
            // another Claim, picks up the rest.
            return false;
        }
    }
    return prefs->DeleteKey(progression_keys::kRoadmapClaimJournal);
}

bool RoadMapClaims::Recover() {
    plat::Preferences* prefs = services_.preferences;
    if (prefs == nullptr || !prefs->HasKey(progression_keys::kRoadmapClaimJournal)) return false;
    std::string claimKey;
    std::vector<Write> writes;
    if (!Read(prefs->GetString(progression_keys::kRoadmapClaimJournal), claimKey, writes)) {
        plat::Log().error("Roadmap: the stored claim does not read; dropping it");
        prefs->DeleteKey(progression_keys::kRoadmapClaimJournal);
        return false;
    }
    plat::Log().info("Roadmap: finishing the claim of {} from the last run", claimKey);
    return Apply(claimKey, writes);
}

// Fills claimKey and writes as it goes, so after false they may hold a partial result; Recover
// then uses neither.
bool RoadMapClaims::Read(const std::string& text, std::string& claimKey,
                         std::vector<Write>& writes) {
    const auto parsed = plat::ParseJson(text);
    if (!parsed || !parsed->is_object() || !parsed->contains("key") ||
        !plat::JsonTo((*parsed)["key"], claimKey) || !IsClaimKey(claimKey) ||
        !parsed->contains("writes") || !(*parsed)["writes"].is_array()) {
        return false;
    }
    for (const auto& w : (*parsed)["writes"]) {
        Write write;
        if (!w.is_array() || w.size() != 2 || !w[0].is_string() || !w[1].is_number_integer() ||
            !plat::JsonTo(w[0], write.key) || !plat::JsonTo(w[1], write.value)) {
            return false;
        }
        // Only the values a claim writes: a damaged entry never reaches another key.
        const bool known = write.key == pref::kSoftCurrency || write.key == pref::kHardCurrency ||
                           (write.key == claimKey && write.value == 1) ||
                           (write.key == progression_keys::kIsUnlockNewCity && write.value == 0);
        if (!known) return false;
        writes.push_back(std::move(write));
    }
    return true;
}

}  // namespace glim
