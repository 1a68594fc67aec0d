#pragma once
// The prize of a finished match as the result screen offers it: the plain prize (the task's
// reward for a win, a share of it for a loss), the multiplier, and the booking. The reward is
// paid once, at the moment it is fixed — the collect button, or the multiplier granted (free
// or by an advert) — and never again: a second tap, an advert reporting twice or a late
// advert after collect pay nothing more.
#include <array>
#include <string>

#include "state/services.h"

namespace glim {

class ResultReward {
  public:
    // The arrow's zones, left to right.
    static constexpr std::array<int, 7> kArrowMultipliers{2, 3, 4, 5, 4, 3, 2};

    // A win pays `rewardValue`; a loss trunc(lostPercent x rewardValue), in the same currency
    // (never below 0).
    static int Prize(bool isWin, int rewardValue, double lostPercent);
    // The multiplier before the arrow picks one: trunc(multiplyAds), at least 1.
    static int InitialMultiplier(double multiplyAds);
    // reward x multiplier, stopping at the largest int.
    static int Multiplied(int reward, int multiplier);

    // `prize` as Prize() gives it, in "SOFT" or "HARD".
    ResultReward(const Services& services, bool isWin, int prize, std::string rewardType,
                 bool eventMatch);

    bool isWin() const { return isWin_; }
    const std::string& rewardType() const { return rewardType_; }
    // What the screen offers now: the plain prize, or the multiplied one once granted.
    int rewardCurrency() const { return rewardCurrency_; }
    int plainReward() const { return plain_; }
    // The multiplied prize has been granted.
    bool isX3() const { return isX3_; }
    bool booked() const { return booked_; }
    // "normal_result" / "event_result".
    const std::string& placement() const { return placement_; }

    // Grants `multiplier` (the arrow's) and pays the multiplied prize at once. False, paying
    // nothing, once anything was paid.
    bool GrantMultiplier(int multiplier);
    // The collect button: pays the prize as it stands unless it was paid. False the second time.
    bool Collect();

  private:
    void Book();

    Services services_;
    bool isWin_;
    std::string rewardType_;
    std::string placement_;
    int plain_;
    int rewardCurrency_;
    bool isX3_ = false;
    bool booked_ = false;
};

}  // namespace glim
