#pragma once
// Calls from the verdict into controllers that come with later parts of the game: the roadmap
// prize popup, the rating request, and the match screen's bottom buttons. Each controller fills
// its slot when it takes its `instance` and empties it when it goes; an empty slot means it is
// not in the game: the call does nothing and one line is logged (Skipped).
#include <functional>

#include "state/records/road_map_prize.h"

namespace glim {

struct VerdictHooks {
    // RoadMapRewardPopup.InitRewardPopup(prize): the prize of the trophy level just reached.
    std::function<void(const RoadMapPrize& prize)> showRoadmapPrize;
    // The rating request: variant 1 or 2 (the remote option_show_rating).
    std::function<void(int variant)> showRatingRequest;
    // UIController.ShowBottomButton(): the match screen's bottom buttons after the result.
    std::function<void()> showBottomButton;

    // The one set of slots of the running game.
    static VerdictHooks& Get() {
        static VerdictHooks hooks;
        return hooks;
    }
};

}  // namespace glim
