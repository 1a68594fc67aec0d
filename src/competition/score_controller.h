#pragma once
// The scorekeeper of one match: the points each category earns for the player and for the
// competitor, recomputed on every pick and removal, and the two totals graded at the submit.
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "state/records/item.h"
#include "state/services.h"

namespace glim {

class Counting;

class ScoreController : public eng::Component {
  public:
    // The match's scorekeeper; taken by the first one created, freed when it goes.
    static ScoreController* instance;
    // Side numbers: 0 the player, any other the competitor.
    static constexpr int PlayerID = 0;
    static constexpr int CompetitorID = 1;
    // Every point is base score x factor x this.
    static constexpr float kPointsPerScore = 20.0f;

    explicit ScoreController(const Services& services);
    ~ScoreController() override;

    float playerScore = 0.0f;
    float competitorScore = 0.0f;
    Counting* playerScoreText = nullptr;
    Counting* competitorScoreText = nullptr;
    std::map<int, float> defaultScore;
    std::map<int, float> playerItemScore;
    std::map<int, float> competitorItemScore;

    // Points of `item` worn in category `typeId`, for the player (0) or the competitor.
    void SetScore(int modelID, int typeId, const Item& item);
    // The player took off the item of `typeID`: the category's empty points again.
    void RemoveScore(int typeID);
    // Every category at 0 for both sides, then the built-in empty scores.
    void SetDefaultScore();
    // Both sides hold the empty points of every graded category.
    void ApplyDefaultScores();
    // The two totals of the submit; runs once per match (a second call changes nothing).
    void GradingModel();
    bool graded() const { return graded_; }
    // The points a tie gave the player (0 when the totals differed).
    float tieBonus() const { return tieBonus_; }
    // Makes `scoreText` count from what it shows to `score`.
    static void StartCounting(Counting* scoreText, float score);

    // The first entry of the item's styles (0, logged once, when it has none).
    static float BaseScore(const Item& item);
    // The topic's factor of a category, if it has one.
    static const float* Factor(int typeId);

    // Starts the start-of-match sequence: defaults after 1.5 s, empty points 0.1 s later.
    void Start() override;

  private:
    bool TaskGrades(int typeId) const;

    Services services_;
    bool graded_ = false;
    float tieBonus_ = 0.0f;
};

}  // namespace glim
