#pragma once
// Calls from the match into controllers that come with later parts of the game (the store's
// popups, the first-match tutorial, the verdict's show). Each of
// those controllers fills its slot when it takes its `instance` and empties it when it goes.
// An empty slot means the controller is not in the game: the call does nothing and logs one
// line the first time (Skipped). Sound, adverts and reports go to their controllers directly
// (MatchSfx, MatchReport below).
#include <functional>
#include <string>
#include <vector>

#include "state/tracking_parameter.h"

namespace glim {

struct MatchHooks {
    // The store's popups: free cash (action source), the shop (open placement), the VIP offer
    // (open action).
    std::function<void(int actionSource)> showFreeCash;
    std::function<void(int placement)> showShop;
    std::function<void(int openAction)> showPremium;
    // After a VIP grant: the VIP offer goes, and the welcome panel shows for a first purchase.
    std::function<void()> hidePremium;
    std::function<void()> showVipWelcome;

    // The result's bottom buttons: share the look, take a photo of it.
    std::function<void()> shareLook;
    std::function<void()> takePhoto;

    // The first-match tutorial: its panel and sequence, a category tapped, a step done.
    std::function<void()> showTutorial;
    std::function<void()> startTutorial;
    std::function<void(int typeIndex)> tutorialTypeClick;
    std::function<void(const std::string& step)> tutorialStepDone;
    // Makeup mode put on an item of a category (its position): the tool hints listen.
    std::function<void(int typeIndex)> makeupItemPutOn;

    // The verdict: the competitor is dressed, the grading show reads its values and starts
    // (it ends by calling GameController::Winner), the win probability moves.
    std::function<void()> dressCompetitor;
    std::function<void()> readGradingValues;
    std::function<void()> startGrading;
    std::function<void()> resetWinProbability;
    std::function<void()> addMoreWinProbability;

    // The one set of slots of the running game.
    static MatchHooks& Get() {
        static MatchHooks hooks;
        return hooks;
    }
};

// Logs, once per name, that a later controller is not in the game and the call was skipped.
void Skipped(const std::string& what);

// Calls `hook(args...)` when the slot is filled, else logs that `what` was skipped.
template <typename Fn, typename... Args>
void CallHook(const Fn& hook, const char* what, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    } else {
        Skipped(what);
    }
}

// A sound effect of the match (SoundController's clip names).
void MatchSfx(const char* clip);
// An analytics event of the match, through the game's tracking controller.
void MatchReport(const char* event, const std::vector<TrackingParameter>& params = {});

}  // namespace glim
