#pragma once
// Pays a roadmap track and marks it claimed as one stored step, so a claim credits exactly once
// whatever interrupts it. The step is decided as the values after it (both balances, the claim
// key, for a city also "IS_UNLOCK_NEW_CITY" cleared), written first as one journal entry, then
// applied key by key (balances first), then the entry removed. A run that finds an entry left
// behind finishes it: the values are absolute, so applying them again changes nothing.
#include <optional>
#include <string>
#include <vector>

#include "state/records/road_map_prize.h"
#include "state/services.h"

namespace glim {

class RoadMapClaims {
  public:
    explicit RoadMapClaims(const Services& services) : services_(services) {}

    // What a claim paid.
    struct Paid {
        int gem = 0;
        int cash = 0;
    };

    // Credits the sub-rewards ("GEM", "CASH"; other kinds pay nothing) and sets `claimKey`;
    // `city` also clears "IS_UNLOCK_NEW_CITY". Nothing, with nothing stored, when the key is
    // already set or the step could not be stored.
    std::optional<Paid> Claim(const std::string& claimKey, const std::vector<SubReward>& rewards,
                              bool city);

    // Finishes the step a previous run decided but did not wholly store; true when there was
    // one. An entry that does not read is logged and dropped.
    bool Recover();

  private:
    struct Write {
        std::string key;
        int value = 0;
    };
    bool Apply(const std::string& claimKey, const std::vector<Write>& writes);
    bool SetValue(const Write& write);
    static bool Read(const std::string& text, std::string& claimKey, std::vector<Write>& writes);

    Services services_;
};

}  // namespace glim
