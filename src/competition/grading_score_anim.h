#pragma once
// The grading show after the submit: each worn piece of the player zooms in turn and fires a
// glowing bullet into her score, which counts up in two stages; then the same for the
// competitor; the winner is declared (once), the loser steps back, the winner banner shows and
// the result screen opens.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/sequence.h"
#include "state/services.h"

namespace eng {
class Node;
class SpriteRenderer;
}  // namespace eng

namespace glim {

class Counting;
class ModelRig;

class GradingScoreAnim : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/competition/grading.json";
    static constexpr const char* kBulletLayout = "screens/competition/bullet.json";
    static constexpr std::array kNodes{"grading", "countingPanel", "winnersObject", "winnerName",
                                       "bullets"};
    // Seconds a count-up of the score displays takes.
    static constexpr float kCountSeconds = 1.3f;

    // The match's grading show; freed when it goes.
    static GradingScoreAnim* instance;

    GradingScoreAnim(const Services& services, ModelRig* player, ModelRig* competitor);
    ~GradingScoreAnim() override;

    // Bullet tints: the player's blue, the competitor's red.
    eng::Color bulletBlue{0.35f, 0.7f, 1.0f, 1.0f};
    eng::Color bulletRed{1.0f, 0.35f, 0.45f, 1.0f};
    // The pieces shown, head first, then the worn layers of positions 0 to 7.
    std::vector<eng::Node*> playerIdSelected;
    std::vector<eng::Node*> competitorIdSelected;
    int playerNumberItem = 0;
    int competitorNumberItem = 0;
    // The two score displays the bullets fly into.
    eng::Node* playerScore = nullptr;
    eng::Node* competitorScore = nullptr;
    eng::Node* playerHead = nullptr;
    eng::Node* competitorHead = nullptr;
    // The bullets of the half being shown, in creation order.
    std::vector<eng::Node*> bulletFly;

    // Collects the pieces (the submit's waiting panel).
    void GetValue();
    // The show (once per match).
    void StartGrading();
    bool started() const { return started_; }

    void PlayAnim(int i, eng::Node* itemSprite, eng::Vec2 scorePos, bool isPlayer);
    void BulletParticleFly(eng::Vec2 scorePos, bool isPlayer);
    void ClearBulletFly();
    void ScalingText(bool isPlayer);
    // The 11 points of the arc from start to end bulging by `height` (canvas units).
    static std::vector<eng::Vec2> ListPoint(eng::Vec2 start, eng::Vec2 end, float height);
    // The point at fraction t of the line, moved by height x sin(pi t): straight up for a
    // level line, else perpendicular on its upper side.
    static eng::Vec2 SampleParabola(eng::Vec2 start, eng::Vec2 end, float height, float t);

    void Awake() override;

  private:
    eng::Sequence Show();
    void StraightToResult(Counting* playerText, Counting* competitorText);
    void DeclareWinner(bool playerWins);
    void OpenResult();
    // Pieces from..to of a side, then their bullets fly.
    eng::Sequence Half(size_t from, size_t to, eng::Vec2 scorePos, bool isPlayer);
    eng::Node* HeadOf(ModelRig* rig);
    void MovePlayerBehind();
    eng::Vec2 ScorePosition(bool isPlayer) const;

    Services services_;
    ModelRig* player_;
    ModelRig* competitor_;
    eng::Node* bulletRoot_ = nullptr;
    bool started_ = false;
};

}  // namespace glim
