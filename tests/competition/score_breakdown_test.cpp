#include "competition/score_breakdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "competition/competitor_model.h"
#include "competition/score_controller.h"
#include "competition/win_rate_controller.h"
#include "match/item_controller.h"
#include "match/match_world.h"
#include "match/type_index.h"

namespace glim {
namespace {

namespace T = TypeIndex;

// Many matches of the Evening Gala on one catalogue: the player wears a random item (or
// nothing) in every category, the bot is dressed by the win draw, both are graded.
struct Breakdown : ::testing::Test {
    Breakdown() {
        world.prefs.SetInt(GameManager::WIN_COUNT, 200);
        items = std::make_unique<ItemController>(world.services, nullptr, nullptr);
        items->Start();
        rate = std::make_unique<WinRateController>(world.services);
        rate->Start();
    }
    // Plays one match to its grading and returns its breakdown.
    ScoreBreakdown PlayOne() {
        bot.reset();
        score = std::make_unique<ScoreController>(world.services);
        score->SetDefaultScore();
        score->ApplyDefaultScores();
        bot = std::make_unique<CompetitorModel>(world.services, nullptr);
        bot->Start();
        rate->isDefinitelyWin = world.random.Range(0, 3) == 0;
        items->idItemSelected.clear();
        for (const Types& types : world.loader->taskData.types) {
            const std::vector<Item>* list = items->ItemsOf(types.id);
            if (list == nullptr || list->empty()) continue;
            const int pick = world.random.Range(-2, static_cast<int>(list->size()));
            if (pick < 0) continue;  // nothing worn there
            const Item& item = (*list)[static_cast<size_t>(pick)];
            items->idItemSelected[types.id] = item.id;
            score->SetScore(ScoreController::PlayerID, types.id, item);
        }
        bot->RandomItem();
        score->GradingModel();
        return ScoreBreakdown::Read(*score);
    }

    test::MatchWorld world{21};
    std::unique_ptr<ItemController> items;
    std::unique_ptr<WinRateController> rate;
    std::unique_ptr<ScoreController> score;
    std::unique_ptr<CompetitorModel> bot;
};

// Whatever was worn, the lines add up to the totals the grading counted: the sums cut to whole
// numbers, plus the tie points for the player. Each line's points are the scorekeeper's (a face
// mask's cover and the dress set against separates included), and the deciding categories alone
// outweigh every lead of the loser while no smaller set of the biggest leads does.
TEST_F(Breakdown, LinesAddUpToTheGradedTotalsOverManySeededMatches) {
    world.random.Seed(20261224);
    int covered = 0, won = 0;
    constexpr int kMatches = 400;
    for (int match = 0; match < kMatches; ++match) {
        SCOPED_TRACE(match);
        const ScoreBreakdown b = PlayOne();
        float player = 0.0f, competitor = 0.0f;
        for (const BreakdownLine& line : b.lines) {
            player += line.player.points;
            competitor += line.competitor.points;
            ASSERT_EQ(line.player.points, score->playerItemScore[line.type]);
            ASSERT_EQ(line.competitor.points, score->competitorItemScore[line.type]);
            if (line.player.item != 0 && line.player.points == 0.0f && line.factor > 0.0f &&
                line.player.base > 0.0f)
                ++covered;
        }
        ASSERT_EQ(b.lines.size(), world.loader->task.filter_types.size());
        EXPECT_EQ(std::trunc(player) + b.tieBonus, score->playerScore);
        EXPECT_EQ(std::trunc(competitor), score->competitorScore);
        EXPECT_EQ(b.playerTotal, score->playerScore);
        EXPECT_EQ(b.competitorTotal, score->competitorScore);
        EXPECT_EQ(b.PlayerWon(), score->playerScore >= score->competitorScore);
        won += b.PlayerWon() ? 1 : 0;

        const float sign = b.PlayerWon() ? 1.0f : -1.0f;
        float decided = 0.0f, against = 0.0f, smallest = 1e30f;
        float biggestLeft = 0.0f;
        for (const BreakdownLine& line : b.lines) {
            const float margin = sign * (line.player.points - line.competitor.points);
            if (margin < 0.0f) against -= margin;
            if (line.decided) {
                EXPECT_GT(margin, 0.0f);
                decided += margin;
                smallest = std::min(smallest, margin);
            } else if (margin > 0.0f) {
                biggestLeft = std::max(biggestLeft, margin);
            }
        }
        if (decided > 0.0f) {
            EXPECT_GT(decided, against);
            EXPECT_LE(decided - smallest, against);
            EXPECT_LE(biggestLeft, smallest);
        }
        if (::testing::Test::HasFailure()) return;
    }
    // The matches met what the test is about.
    EXPECT_GT(covered, 0);
    EXPECT_GT(won, 0);
    EXPECT_LT(won, kMatches);
}

// Deciders by hand: the winner's biggest leads until they outweigh the loser's; none when
// only the tie points decided; the loser's side when the bot won.
TEST(BreakdownDeciders, TheBiggestLeadsThatOutweighTheLosersLeads) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> points;  // (player, competitor) per line
        float tieBonus;
        std::vector<bool> decided;
    };
    const Case cases[] = {
        {"one big lead", {{100, 20}, {30, 40}, {50, 45}}, 0, {true, false, false}},
        {"two leads needed", {{60, 20}, {10, 70}, {50, 20}}, 0, {true, false, true}},
        {"bot wins", {{10, 90}, {50, 40}, {20, 30}}, 0, {true, false, false}},
        {"tie points only", {{50, 40}, {40, 50}}, 4, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBreakdown b;
        for (const auto& [p, q] : c.points) {
            BreakdownLine line;
            line.player.points = p;
            line.competitor.points = q;
            b.lines.push_back(line);
            b.playerSum += p;
            b.competitorSum += q;
        }
        b.tieBonus = c.tieBonus;
        b.playerTotal = std::trunc(b.playerSum) + c.tieBonus;
        b.competitorTotal = std::trunc(b.competitorSum);
        b.MarkDeciders();
        for (size_t i = 0; i < c.decided.size(); ++i)
            EXPECT_EQ(b.lines[i].decided, c.decided[i]) << i;
    }
}

TEST(BreakdownHint, TheCataloguesHeaviestStylesByName) {
    ItemData catalogue;
    auto item = [](int style, float score) {
        Item i;
        i.styles = {{style, score}, {9, 100.0f}};  // only the first style counts
        return i;
    };
    catalogue.types = {{1, {item(4, 9.0f), item(5, 3.0f), item(6, 2.0f)}},
                       {2, {item(5, 7.0f), item(7, 1.0f), item(8, 50.0f)}}};
    const std::vector<Info> styles = {{4, "evening"}, {5, "royal"}, {6, "chic"}, {7, "beach"}};
    // Style 8 has no name: left out; 9 is never an item's first style.
    EXPECT_EQ(LovedStyles(catalogue, styles),
              (std::vector<std::string>{"royal", "evening", "chic"}));
    ScoreBreakdown b;
    b.lovedStyles = LovedStyles(catalogue, styles, 2);
    EXPECT_EQ(b.HintLine(), "This topic loves: royal, evening");
    EXPECT_EQ(ScoreBreakdown{}.HintLine(), "");
    EXPECT_TRUE(LovedStyles(ItemData{}, styles).empty());
}

TEST(BreakdownText, ScoresShowAtMostOneDecimal) {
    const std::pair<float, const char*> cases[] = {{60.0f, "60"}, {12.5f, "12.5"}, {0.0f, "0"},
                                                   {3.04f, "3"},  {1.25f, "1.3"},  {-2.5f, "-2.5"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(PointsText(value), text) << value;
}

}  // namespace
}  // namespace glim
