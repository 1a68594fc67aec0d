/*
 * Plays the grading show against a fully dressed match and checks what it leaves behind: where
 * each score display stops, the win and match counters in the preferences, the panels and the
 * bullets. The fixture takes the match to the point where the grading values have been read, so a
 * test only has to fire the startGrading hook and let the engine run. Expected totals come from
 * ScoreController, because the competitor's outfit is picked by RandomItem and not fixed here.
 */
#include "competition/grading_score_anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "competition/competitor_model.h"
#include "competition/counting.h"
#include "competition/score_controller.h"
#include "competition/win_rate_controller.h"
#include "engine/comfort.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/match_world.h"
#include "match/type_index.h"

namespace glim {
namespace {

namespace T = TypeIndex;

// The match at its submit: both models, the player dressed in three pieces of positions 0-7,
// the competitor dressed by the rules, both graded, and the two score panels of the screen.
struct Show : ::testing::Test {
    Show() {
        // Ten wins to begin with, so a win reads 11 and a loss 10, and neither can be mistaken for
        // the 0 that GetInt falls back to in the checks.
        world.prefs.SetInt(GameManager::WIN_COUNT, 10);
        player = world.MakeRig("player");
        rival = world.MakeRig("competitor");
        eng::Node* match = world.engine.sceneRoot()->CreateChild("match");
        items = match->AddComponent<ItemController>(world.services, player, rival);
        score = match->AddComponent<ScoreController>(world.services);
        controller = match->AddComponent<GameController>(world.services);
        rate = match->AddComponent<WinRateController>(world.services);
        bot = match->AddComponent<CompetitorModel>(world.services, rival);
        eng::Node* canvas = world.engine.sceneRoot()->CreateUIChild("Canvas");
        // Each pair carries the address of a ScoreController field, and the loop stores the new
        // Counting through it. Both are set before the first frame runs, so nothing in the two
        // seconds of scene start meets a null display.
        for (auto [name, slot] : {std::pair{"leftScore", &score->playerScoreText},
                                  std::pair{"rightScore", &score->competitorScoreText}}) {
            eng::Node* panel = canvas->CreateUIChild(name);
            eng::Node* value = panel->CreateUIChild(std::string(name) + "Value");
            value->AddComponent<eng::Text>();
            *slot = value->AddComponent<Counting>();
        }
        show = canvas->CreateUIChild("grading")->AddComponent<GradingScoreAnim>(world.services,
                                                                                player, rival);
        world.engine.RunFor(2.0);  // scene start: order layers, empty points, the draw
        score->SetDefaultScore();
        score->ApplyDefaultScores();
        // Selections and scores are keyed by the type's id, not its position, hence the TypeAt
        // lookups. Each piece is entered twice, as the selected item and as points, so that outfit
        // and score agree.
        for (int position : {T::DressSet, T::Shoes, T::Necklace}) {
            const Item& item = items->ItemsOf(world.TypeAt(position).id)->front();
            items->idItemSelected[world.TypeAt(position).id] = item.id;
            score->SetScore(ScoreController::PlayerID, world.TypeAt(position).id, item);
        }
        player->SetSlotShown(T::DressSet, true);
        bot->RandomItem();
        // Both sides are dressed by now. Grading has to come before the hook, which reads the
        // values that grading produces.
        score->GradingModel();
        MatchHooks::Get().readGradingValues();
    }
    test::MatchWorld world{21};
    ModelRig* player = nullptr;
    ModelRig* rival = nullptr;
    ItemController* items = nullptr;
    ScoreController* score = nullptr;
    GameController* controller = nullptr;
    WinRateController* rate = nullptr;
    CompetitorModel* bot = nullptr;
    GradingScoreAnim* show = nullptr;
};

TEST_F(Show, RevealsEachSideInTwoCountsThatSplitAtComplementaryShares) {
    // The head first, then the worn layers of positions 0 to 7.
    ASSERT_EQ(show->playerNumberItem, 4);
    // Four is the head plus dress set, shoes and necklace. The size check above is fatal, so the
    // indices up to 3 used here are in range.
    EXPECT_EQ(show->playerIdSelected.front(), show->playerHead);
    EXPECT_EQ(show->playerIdSelected[1], player->SlotNode(T::DressSet));
    EXPECT_EQ(show->playerIdSelected[3], player->SlotNode(T::Necklace));
    EXPECT_GE(show->competitorNumberItem, 1);

    // Record where each display settles: a partial count, then the total.
    std::vector<float> playerStops, competitorStops;
    bool playerWasCounting = false, competitorWasCounting = false;
    bool playerBehind = false;
    MatchHooks::Get().startGrading();
    // 1200 frames of 1/60 s make 20 seconds. They are stepped singly because a longer run would
    // skip past the moments when a display stops.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        world.engine.Frame(1.0f / 60.0f);
        for (auto [text, was, stops] :
             {std::tuple{score->playerScoreText, &playerWasCounting, &playerStops},
              std::tuple{score->competitorScoreText, &competitorWasCounting, &competitorStops}}) {
            // Catches the change from counting to idle: the number is recorded once per stop, on
            // the first frame where isStart has dropped.
            if (*was && !text->isStart) stops->push_back(text->recentNumber);
            *was = text->isStart;
        }
        // The player steps behind once her count is done and the competitor's begins.
        if (competitorWasCounting && !playerBehind) {
            // Latched once seen, and looked at only while the competitor's display is counting, so
            // the player's layer before or after that does not decide the result.
            playerBehind = player->body->sortingLayerName() == "PlayerLose";
        }
    }
    ASSERT_EQ(playerStops.size(), 2u);
    ASSERT_EQ(competitorStops.size(), 2u);
    EXPECT_NEAR(playerStops[1], score->playerScore, 0.5f);
    EXPECT_NEAR(competitorStops[1], score->competitorScore, 0.5f);
    // The share of her total at which the player's first count stops. With 240 of 800, r is 0.3,
    // and the competitor's first stop is expected near 0.7 of the competitor's total.
    const float r = playerStops[0] / score->playerScore;
    EXPECT_GE(r, 0.2f - 0.01f);
    EXPECT_LE(r, 0.7f + 0.01f);
    EXPECT_NEAR(competitorStops[0] / score->competitorScore, 1.0f - r, 0.02f);
    EXPECT_TRUE(playerBehind);
}

TEST_F(Show, DeclaresTheWinnerOnceAndAnnouncesIt) {
    MatchHooks::Get().startGrading();
    // A second start before any frame has run, and a third below after the show has played out,
    // must not book the verdict again.
    MatchHooks::Get().startGrading();
    world.engine.RunFor(20.0);
    show->StartGrading();
    world.engine.RunFor(20.0);
    const bool won = score->playerScore >= score->competitorScore;
    // A tie counts as a win for the player, hence >= above. The match counter below rises by one
    // whichever side wins.
    EXPECT_EQ(world.prefs.GetInt(GameManager::WIN_COUNT, 0), won ? 11 : 10);
    EXPECT_EQ(world.prefs.GetInt("COMPLETE_XXX_MATCHES", 0), 1);
    // The score panels left the screen; the bullets of the last half are gone.
    EXPECT_FALSE(show->playerScore->activeSelf());
    EXPECT_TRUE(show->bulletFly.empty());
}

TEST_F(Show, WithReducedMotionTheVerdictComesAtOnceWithTheFinalScores) {
    eng::Comfort::SetReducedMotion(true);
    MatchHooks::Get().startGrading();
    world.engine.RunFor(2.0 / 60.0);
    // The setting is static and would carry over into later tests. Clearing it here also means
    // that anything still pending would play out in the 20 seconds run below and show up in the
    // last check.
    eng::Comfort::SetReducedMotion(false);
    const bool won = score->playerScore >= score->competitorScore;
    EXPECT_EQ(world.prefs.GetInt(GameManager::WIN_COUNT, 0), won ? 11 : 10);
    EXPECT_EQ(world.prefs.GetInt("COMPLETE_XXX_MATCHES", 0), 1);
    for (auto [text, total] : {std::pair{score->playerScoreText, score->playerScore},
                               std::pair{score->competitorScoreText, score->competitorScore}}) {
        EXPECT_FLOAT_EQ(text->recentNumber, total);
        EXPECT_FALSE(text->isStart) << "no count-up";
        // Here the totals stay on screen, unlike after the full show, where the player's panel
        // ends up inactive.
        EXPECT_TRUE(text->node()->activeInHierarchy());
    }
    EXPECT_TRUE(show->bulletFly.empty());
    // Nothing of the show is left to run: the verdict is booked once.
    world.engine.RunFor(20.0);
    EXPECT_EQ(world.prefs.GetInt("COMPLETE_XXX_MATCHES", 0), 1);
}

}  // namespace
}  // namespace glim
