/*
 * Keeps a stored win percentage and draws once, at start, whether this match is a sure win. Start
 * reads the percentage before it draws, because the draw uses it. Other code changes the
 * percentage through two MatchHooks slots, which the first live controller fills and empties again
 * when it is destroyed. A change is stored at once but leaves isDefinitelyWin as it was drawn.
 */
#include "competition/win_rate_controller.h"

#include <limits>

#include "competition/competition_keys.h"
#include "competition/difficulty_row.h"
#include "engine/random.h"
#include "match/match_hooks.h"
#include "platform/preferences.h"
#include "state/game_manager.h"
#include "state/remote_config_controller.h"

namespace glim {

WinRateController* WinRateController::instance = nullptr;

namespace keys = competition_keys;

namespace {
// The draw is a whole number from 0 to 100 inclusive.
constexpr int kDrawMax = 100;

// A remote weight near the int limits would wrap the stored percentage.
int SaturatingAdd(int a, int b) {
    // The sum is made in a wider type because overflow of a signed int is undefined; the result is
    // then held at the int limits.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

WinRateController::WinRateController(const Services& services)
    : CURRENT_WIN_PROBABILITY(keys::kCurrentWinProbability), services_(services) {}

WinRateController::~WinRateController() {
    // Only the controller that holds the slot may clear it and the hooks; a second one going away
    // must not cut off the first.
    if (instance == this) {
        instance = nullptr;
        MatchHooks::Get().resetWinProbability = nullptr;
        MatchHooks::Get().addMoreWinProbability = nullptr;
    }
}

void WinRateController::Start() {
    if (instance == nullptr) {
        instance = this;
        MatchHooks::Get().resetWinProbability = [] {
            if (instance) instance->ResetWinProbability();
        };
        MatchHooks::Get().addMoreWinProbability = [] {
            if (instance) instance->AddMoreWinProbability();
        };
    }
    currentWinProbability =
        services_.preferences->GetInt(CURRENT_WIN_PROBABILITY, keys::kDefaultWinProbability);
    isDefinitelyWin = CalculatorWinProbability();
}

bool WinRateController::IsSureWin(int probability, int r, int wins, int levelWin) {
    // Both ends of the draw count: a percentage of 30 wins for r from 0 to 30, which is 31 of 101
    // values, and 0 still wins when r is 0.
    return wins < levelWin || probability >= r;
}

bool WinRateController::CalculatorWinProbability() {
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    // Drawn every time, so the random sequence does not depend on the trophy count.
    const int r = random.Range(0, kDrawMax + 1);
    const int wins = services_.preferences->GetInt(GameManager::WIN_COUNT, 0);
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // Without a remote config the level is 0, so a count of zero or more wins leaves the decision
    // to the percentage alone.
    const int levelWin = remote ? remote->level_win : 0;
    return IsSureWin(currentWinProbability, r, wins, levelWin);
}

void WinRateController::AddMoreWinProbability() {
    currentWinProbability = SaturatingAdd(currentWinProbability, DifficultyRow().winWeight);
    Store();
}

void WinRateController::ResetWinProbability() {
    currentWinProbability = DifficultyRow().winProbility;
    Store();
}

void WinRateController::Store() {
    services_.preferences->SetInt(CURRENT_WIN_PROBABILITY, currentWinProbability);
}

}  // namespace glim
