#pragma once
// One track of a roadmap row (free or VIP): the banner picture of its key, its caption, the
// currency it gives, and its state: locked, claimable (the claim button), claimed, unlocked, or
// a city whose announcement plays. The rules decide (road_map_rules.h); the claim is stored by
// RoadMapClaims before anything moves.
#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/road_map_prize.h"

namespace eng {
class Node;
}

namespace glim {

class RoadMapElement;

class RoadMapElementPart : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/road_map_element_part.json";
    static constexpr std::array kNodes{"roadMapElementPart", "txtName",  "objReward1", "objReward2",
                                       "objTextClaimed",     "btnClaim", "objHand",    "objLock",
                                       "txtTooltip"};
    static constexpr const char* kClaimed = "Claimed";
    static constexpr const char* kUnlocked = "Unlocked";

    RoadMapElementPart(RoadMapElement& element, bool isFree) : isFree(isFree), element_(element) {}

    eng::Node* txtName = nullptr;
    eng::Node* objReward1 = nullptr;
    eng::Node* objReward2 = nullptr;
    eng::Node* objTextClaimed = nullptr;
    eng::Node* btnClaim = nullptr;
    eng::Node* objHand = nullptr;
    eng::Node* objLock = nullptr;
    eng::Node* txtTooltip = nullptr;
    // The banner picture made for the current data (the track's first child).
    eng::Node* objInstantiate = nullptr;
    const bool isFree;

    void Awake() override;

    // Binds the track: `banner` key, caption `name`, its currency.
    void Init(const RoadMapPrize& data, const std::string& banner, const std::string& name,
              const std::vector<SubReward>& subRewards);
    // The claim button: credits and marks the track claimed, then flies the currency.
    void OnClaim(const std::vector<SubReward>& subRewards, const std::string& claimRoadmapLevel);
    // Shows `label` ("Claimed", "Unlocked") and dims the track.
    void Passed(const std::string& label);
    // "+amount" in the one- or two-currency display.
    void ShowRewardContent(const std::vector<SubReward>& subRewards);
    void ResetPart();
    // The city announcement has played: the track reads "Unlocked".
    void UnlockCityDone();

    // Fills a one-currency display (child 0 gem, child 1 cash, each with its amount as child
    // 1) or a two-currency one (gem amount child 1, cash amount child 3) with `prefix` + amount.
    static void FillRewardDisplays(eng::Node* one, eng::Node* two,
                                   const std::vector<SubReward>& subRewards,
                                   const std::string& prefix);

  private:
    void SetDimmed(bool dimmed);
    void ShowTooltip();

    RoadMapElement& element_;
    std::vector<SubReward> rewards_;
    std::string claimKey_;
    eng::Connection claimClick_;
    eng::Connection cardClick_;
};

}  // namespace glim
