/*
 * Keeps the built-in table of player policies and looks them up by exact name.
 */
#include "sim/policy.h"

namespace sim {

const std::vector<Policy>& Policies() {
    // The position in this table feeds each player's seed in run.cpp, so reordering rows changes
    // the results of the same --seed; append new ones.
    static const std::vector<Policy> table{
        // name       matches dailies rewardAds everyAd pays   dress                buy
        {"casual", 3, true, false, false, false, PickRule::Random, PickRule::Cheapest},
        {"regular", 10, true, true, false, false, PickRule::BestScore, PickRule::BestScore},
        {"grinder", 30, true, true, true, false, PickRule::BestScore, PickRule::BestScore},
        {"payer", 10, true, true, false, true, PickRule::BestScore, PickRule::BestScore},
    };
    return table;
}

const Policy* FindPolicy(std::string_view name) {
    for (const Policy& policy : Policies()) {
        if (name == policy.name) return &policy;
    }
    return nullptr;
}

}  // namespace sim
