#pragma once
// Roadmap records.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// One reward of a roadmap step.
struct SubReward {
    std::string type;  // "CASH" or "GEM"
    int value = 0;
    bool operator==(const SubReward&) const = default;
};
GLIM_DECLARE_JSON_RECORD(SubReward)

// One roadmap step.
struct RoadMapPrize {
    int level = 0;
    std::string text_free;
    std::string text_premium;
    std::string tooltip_free;
    std::string tooltip_premium;
    std::string banner_free;
    std::string banner_premium;
    std::vector<SubReward> free;
    std::vector<SubReward> premium;
    bool operator==(const RoadMapPrize&) const = default;
};
GLIM_DECLARE_JSON_RECORD(RoadMapPrize)

// Remote "road_map_json": the roadmap in level order.
struct RoadMapPrizeData {
    std::vector<RoadMapPrize> roadMapPrizes;
    bool operator==(const RoadMapPrizeData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(RoadMapPrizeData)

}  // namespace glim
