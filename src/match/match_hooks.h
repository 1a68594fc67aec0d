#pragma once
// Calls from the match into controllers that come with later parts of the game (adverts and
// analytics reports, sound, the store's popups, events, the tutorial, the verdict). Each of
// those controllers fills its slot when it takes its `instance` and empties it when it goes.
// An empty slot means the controller is not in the game: the call does nothing and logs one
// line the first time (Skipped).
#include <functional>
#include <string>
#include <vector>

#include "state/tracking_parameter.h"

namespace glim {

struct MatchHooks {
    // Sound effects and the match music by clip name ("claim", "bgm_play").
    std::function<void(const std::string& clip)> playSound;
    std::function<void(const std::string& clip)> playMusic;
    // Fades the music to silence over `seconds`, stops it and sets its volume back to 1.
    std::function<void(float seconds)> fadeOutMusic;

    // Adverts. A rewarded advert for a placement reports how it ended: true only when its
    // reward was earned.
    std::function<bool()> isRewardedAvailable;
    // rewardedState and placement are the advert controller's names ("Normal_Hire_Item",
    // "HireItem").
    std::function<void(const std::string& rewardedState, const std::string& placement,
                       std::function<void(bool rewarded)>)>
        showRewardedAd;
    std::function<void(const std::string& placement)> logRewardPrompt;
    // An interstitial is ready for the placement text; the loading-ad overlay plays one for the
    // placement; a full-screen advert is due when the home screen shows.
    std::function<bool(const std::string& placementName)> interstitialAvailable;
    std::function<void(const std::string& placement)> showLoadingAd;
    std::function<void()> setPendingFullAds;

    // Attribution events of the match, by their name ("PushEvent_Normal_buy_item_ad").
    std::function<void(const std::string& name, const std::vector<TrackingParameter>& params)>
        pushAttribution;
    // A currency spent ("cash" or "gem"), what for, how much.
    std::function<void(const std::string& currency, const std::string& itemName, int amount)>
        logSinks;

    // The event score of an event match, and the event being played.
    std::function<void(int score, int eventID)> submitScoreEvent;
    std::function<int()> currentEventID;

    // The store's popups: free cash (action source), the shop (open placement), the VIP offer
    // (open action).
    std::function<void(int actionSource)> showFreeCash;
    std::function<void(int placement)> showShop;
    std::function<void(int openAction)> showPremium;

    // The first-match tutorial: its panel and sequence, a category tapped, a step done.
    std::function<void()> showTutorial;
    std::function<void()> startTutorial;
    std::function<void(int typeIndex)> tutorialTypeClick;
    std::function<void(const std::string& step)> tutorialStepDone;

    // The verdict: the competitor is dressed, the grading show reads its values and starts,
    // the win probability moves.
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

}  // namespace glim
