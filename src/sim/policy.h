#pragma once
// How a simulated player plays: a few rules each, kept in one table.
#include <string_view>
#include <vector>

namespace sim {

// How she picks among items: the best score for the topic, at random, or the cheapest.
enum class PickRule { BestScore, Random, Cheapest };

struct Policy {
    const char* name = "";
    int matchesPerDay = 0;
    // Login calendar, free spin, mission claims and the missions' special match.
    bool claimsDailies = false;
    // The result's multiplier advert and the gift box's opening advert.
    bool rewardAdverts = false;
    // Every advert offered: also the doubled login day, the advert spin, the gift-box increase.
    bool everyAdvert = false;
    // Buys the starter pack and the VIP membership on the first day they are offered.
    bool pays = false;
    // Dresses with owned items by this rule; buys one affordable item a match by it.
    PickRule dress = PickRule::BestScore;
    PickRule buy = PickRule::BestScore;
};

const std::vector<Policy>& Policies();
// The policy of that name, or null.
const Policy* FindPolicy(std::string_view name);

}  // namespace sim
