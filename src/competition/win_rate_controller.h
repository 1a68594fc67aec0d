#pragma once
// Decides once per match whether the player is to win for sure: new players always are, then a
// stored percentage is the chance. It grows with each lost match and falls back to the
// difficulty row's base after each win, so losing streaks end. Lives on the match scene, where
// the submit and the verdict reach it.
#include <string>

#include "engine/component.h"
#include "state/services.h"

namespace eng {
class Random;
}

namespace glim {

class WinRateController : public eng::Component {
  public:
    // Taken when it starts if none is set; freed when it goes.
    static WinRateController* instance;
    const std::string CURRENT_WIN_PROBABILITY;

    explicit WinRateController(const Services& services);
    ~WinRateController() override;

    // Chance of a sure win, in percent; not clamped.
    int currentWinProbability = 0;
    // This match's draw.
    bool isDefinitelyWin = false;

    // The draw: a whole number r from 0 to 100; a sure win below the level_win trophy count or
    // when the percentage reaches r.
    bool CalculatorWinProbability();
    // After a lost match: the percentage grows by the row's win weight (stored).
    void AddMoreWinProbability();
    // After a won match: the percentage is the row's base again (stored).
    void ResetWinProbability();

    // The rule of the draw, given r.
    static bool IsSureWin(int probability, int r, int wins, int levelWin);

    // Takes the slot, reads the stored percentage and draws.
    void Start() override;

  private:
    void Store();

    Services services_;
};

}  // namespace glim
