/*
 * Defines the JSON conversion of the roadmap, from the whole list down to single rewards.
 */
#include "state/records/road_map_prize.h"

#include "state/records/record_json.h"

namespace glim {

// A reward without "value" reads as 0.
GLIM_JSON_RECORD(SubReward, type, value)
GLIM_JSON_RECORD(RoadMapPrize, level, text_free, text_premium, tooltip_free, tooltip_premium,
                 banner_free, banner_premium, free, premium)
GLIM_JSON_RECORD(RoadMapPrizeData, roadMapPrizes)

}  // namespace glim
