/*
 * Checks how worn items become points, how both sides' points are graded into totals, and how a
 * total is shown counting up. Points are base times category factor times 20, kept per category in
 * one map for each side. The tests fill these maps through SetScore, then call GradingModel, which
 * drops hidden or covered categories, sums the rest, breaks ties for the player, stores statistics
 * and reports the outfit. SetDefaultScore comes first and loads the points of empty categories.
 * The fixture shares one world, rig and item selection, so tests that run several rounds clear
 * what the last round left.
 */
#include "competition/score_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "competition/counting.h"
#include "engine/text.h"
#include "events/event_mode_controller.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/match_world.h"
#include "match/type_index.h"

namespace glim {
namespace {

namespace T = TypeIndex;

// Preferences that also count the writes of each key.
struct KeyCountingPreferences : plat::FakePreferences {
    // Counts the write before passing it on, so writing an unchanged value is counted too. The
    // call names the base class, since an unqualified one would call this override again without
    // end.
    bool SetInt(std::string_view key, int value) override {
        ++keyWrites[std::string(key)];
        return FakePreferences::SetInt(key, value);
    }
    std::map<std::string, int> keyWrites;
};

Item Scoring(int id, float base) {
    Item item;
    item.id = id;
    item.styles = {{1, base}};
    return item;
}

// Sets the factors and builds the rig before the item controller that takes it. The score
// controller is built as a plain object, so its timed start sequence doesn't run and the tests
// call the steps themselves.
struct ScoreTest : ::testing::Test {
    ScoreTest() {
        // Every category weighs 1 unless a test says otherwise.
        world.loader->topicsFactorTypes.clear();
        for (const Types& types : world.loader->taskData.types) {
            world.loader->topicsFactorTypes[types.id] = Filter{types.id, 1.0f};
        }
        rig = world.MakeRig("player");
        items = std::make_unique<ItemController>(world.services, rig, nullptr);
        score = std::make_unique<ScoreController>(world.services);
        score->SetDefaultScore();
    }
    // The T constants are positions in the catalogue, not category ids. Score, factor and
    // selection maps are keyed by id, so positions must pass through here first.
    int Id(int position) const { return world.TypeAt(position).id; }
    void Factor(int typeId, float factor) {
        world.loader->topicsFactorTypes[typeId] = Filter{typeId, factor};
    }
    // The player wears an item of `base` score at `position`.
    void Wear(int position, float base) {
        // Both steps are needed: the selection holds the item id that the submitted outfit
        // reports, while SetScore records the points. Ids start at 9000 because 0 means nothing is
        // worn.
        items->idItemSelected[Id(position)] = 9000 + position;
        score->SetScore(ScoreController::PlayerID, Id(position), Scoring(9000 + position, base));
    }

    // Must stay above the world, which keeps a pointer to it. Members are built in this order and
    // destroyed in reverse, so the controllers go first and the preferences last.
    KeyCountingPreferences prefs;
    test::MatchWorld world{21, &prefs};
    ModelRig* rig = nullptr;
    std::unique_ptr<ItemController> items;
    std::unique_ptr<ScoreController> score;
};

TEST_F(ScoreTest, PointsAreBaseTimesFactorTimesTwentyPerSide) {
    struct Case {
        const char* name;
        int side;
        int position;
        float base;
        std::optional<float> factor;  // none: the topic does not list the category
        std::optional<float> player, competitor;
    };
    const Case cases[] = {
        {"player pick", 0, T::Hair, 4.0f, 1.5f, 120.0f, std::nullopt},
        {"competitor pick", 1, T::Hair, 4.0f, 1.5f, std::nullopt, 120.0f},
        {"factor 0 is worth nothing", 0, T::Lips, 9.0f, 0.0f, 0.0f, std::nullopt},
        {"no factor records nothing", 0, T::Bag, 5.0f, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = Id(c.position);
        // Clears both sides and the factor first, so that an entry found afterwards can only come
        // from this round's SetScore.
        score->playerItemScore.erase(id);
        score->competitorItemScore.erase(id);
        world.loader->topicsFactorTypes.erase(id);
        if (c.factor) Factor(id, *c.factor);
        score->SetScore(c.side, id, Scoring(1, c.base));
        // Looks up with find because operator[] would insert a 0, and a category that was never
        // recorded could no longer be told from one worth 0 points.
        auto at = [id](const std::map<int, float>& m) {
            auto it = m.find(id);
            return it == m.end() ? std::optional<float>() : it->second;
        };
        EXPECT_EQ(at(score->playerItemScore), c.player);
        EXPECT_EQ(at(score->competitorItemScore), c.competitor);
    }
}

// Taking off the hair doesn't leave 0 but its empty points: 2.5 x 2 x 20 = 100, in place of the
// 320 the item earned.
TEST_F(ScoreTest, RemovalRestoresTheEmptyPointsWithTheParentsFactorForSubCategories) {
    Factor(Id(T::Hair), 2.0f);
    Wear(T::Hair, 8.0f);
    score->RemoveScore(Id(T::Hair));
    EXPECT_FLOAT_EQ(score->playerItemScore[Id(T::Hair)], 2.5f * 2.0f * 20.0f);

    // The hat is an accessory child: its empty points use the accessory's factor.
    const int hat = Id(T::Hat);
    // An empty value of 1 with the accessory's factor 2 gives 1 x 2 x 20 = 40. The hat's own
    // factor is erased, so only the parent's can supply it.
    score->defaultScore[hat] = 1.0f;
    Factor(TypeId::Accessory, 2.0f);
    world.loader->topicsFactorTypes.erase(hat);
    score->playerItemScore[hat] = 77.0f;
    score->RemoveScore(hat);
    EXPECT_FLOAT_EQ(score->playerItemScore[hat], 40.0f);
    // Without the parent's factor nothing is recorded.
    world.loader->topicsFactorTypes.erase(TypeId::Accessory);
    // 77 is a value the formula wouldn't give here, so finding it again shows that RemoveScore
    // left the entry untouched.
    score->playerItemScore[hat] = 77.0f;
    score->RemoveScore(hat);
    EXPECT_FLOAT_EQ(score->playerItemScore[hat], 77.0f);
}

TEST_F(ScoreTest, TheStartSequenceWritesEmptyPointsForBothSidesAfterOneSixSeconds) {
    eng::Node* owner = world.engine.sceneRoot()->CreateChild("score");
    ScoreController* started = owner->AddComponent<ScoreController>(world.services);
    // A leftover from before the start: the sequence must first reset it to 0 and only then write
    // the empty points.
    started->playerItemScore[Id(T::Blush)] = 5.0f;
    world.engine.RunFor(1.45);
    EXPECT_TRUE(started->defaultScore.empty());
    // The clock now stands at 1.55 seconds: the empty values are loaded and the points cleared,
    // but not yet written. The next step, to 1.67, passes the moment they are.
    world.engine.RunFor(0.1);
    EXPECT_FLOAT_EQ(started->defaultScore[Id(T::Blush)], 3.0f);
    EXPECT_FLOAT_EQ(started->playerItemScore[Id(T::Blush)], 0.0f);
    world.engine.RunFor(0.12);
    // An empty blush with factor 1 is worth 3 x 1 x 20 to each side.
    EXPECT_FLOAT_EQ(started->playerItemScore[Id(T::Blush)], 60.0f);
    EXPECT_FLOAT_EQ(started->competitorItemScore[Id(T::Blush)], 60.0f);
    EXPECT_FLOAT_EQ(started->playerItemScore[Id(T::Eyebrows)], 50.0f);
    EXPECT_FLOAT_EQ(started->playerItemScore[Id(T::DressSet)], 0.0f);
}

TEST_F(ScoreTest, GradingSumsWhatShowsInTheTasksCategories) {
    struct Pick {
        int position;
        float base;
    };
    struct Case {
        const char* name;
        std::vector<Pick> player;
        std::vector<Pick> competitor;
        bool dressShown;
        float playerTotal, competitorTotal;
    };
    // Every factor is 1, so a base of 5 is worth 100. In the fractions case 12.6 and 13.7 add up
    // to 26.3 and give 26; cutting each one first would give 25. In the face mask case the
    // competitor keeps 20 for the mask and 10 for the hair, while the lips' 60 are covered.
    const Case cases[] = {
        {"sum of categories",
         {{T::DressSet, 5}, {T::Hair, 3}},
         {{T::DressSet, 4}, {T::Hair, 2}},
         true,
         160,
         120},
        {"a shown dress set zeroes top and bottom",
         {{T::DressSet, 5}, {T::Top, 4}, {T::Bottom, 4}},
         {{T::Hair, 1}},
         true,
         100,
         20},
        {"separates zero a leftover dress set",
         {{T::DressSet, 5}, {T::Top, 2}, {T::Bottom, 2}},
         {{T::Hair, 1}},
         false,
         80,
         20},
        {"a face mask covers lips and blush",
         {{T::Facemask, 1}, {T::Lips, 3}, {T::Blush, 3}},
         {{T::Facemask, 1}, {T::Lips, 3}, {T::Hair, 0.5f}},
         true,
         20,
         30},
        {"a competitor without face mask points keeps lips and blush",
         {{T::Hair, 1}},
         {{T::Lips, 3}, {T::Blush, 3}},
         true,
         20,
         120},
        {"fractions are dropped once, on the totals",
         {{T::Lips, 0.63f}, {T::Eyes, 0.685f}},
         {{T::Hair, 4}},
         true,
         26,
         80},
        {"a category outside the task counts nothing",
         {{34, 5}, {T::Hair, 1}},
         {{T::Hair, 3}},
         true,
         20,
         60},
    };
    // Removes the fixture's controller, so the one made in each round is the only one alive. The
    // score member is null from here on.
    score.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreController fresh(world.services);
        fresh.SetDefaultScore();
        // The selection is shared by all rounds; setting each id to 0 takes off what the previous
        // case wore.
        for (auto& [type, id] : items->idItemSelected) id = 0;
        // Whether the dress set or the separates count depends on what the rig shows, not on which
        // of them has points.
        rig->SetSlotShown(T::DressSet, c.dressShown);
        for (const Pick& p : c.player) {
            items->idItemSelected[Id(p.position)] = 9000 + p.position;
            fresh.SetScore(0, Id(p.position), Scoring(9000 + p.position, p.base));
        }
        for (const Pick& p : c.competitor) {
            fresh.SetScore(1, Id(p.position), Scoring(1, p.base));
        }
        fresh.GradingModel();
        EXPECT_FLOAT_EQ(fresh.playerScore, c.playerTotal);
        EXPECT_FLOAT_EQ(fresh.competitorScore, c.competitorTotal);
    }
}

TEST_F(ScoreTest, EqualTotalsGiveThePlayerTwoToNineMoreAndTheWin) {
    score.reset();
    std::set<float> bonuses;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        // A new seed for each round varies the tie points, while repeated runs of the test still
        // draw the same ones.
        world.random.Seed(seed);
        ScoreController tie(world.services);
        tie.SetDefaultScore();
        tie.SetScore(0, Id(T::Hair), Scoring(1, 5.0f));
        tie.SetScore(1, Id(T::Hair), Scoring(2, 5.0f));
        // Drops the previous round's report, so that exactly one event is expected after each
        // grading.
        world.analytics.events.clear();
        tie.GradingModel();
        EXPECT_GE(tie.playerScore - tie.competitorScore, 2.0f);
        EXPECT_LE(tie.playerScore - tie.competitorScore, 9.0f);
        bonuses.insert(tie.playerScore - tie.competitorScore);
        ASSERT_EQ(world.analytics.events.size(), 1u);
        EXPECT_EQ(std::get<std::string>(*world.analytics.events[0].Param("result")), "win");
    }
    // Every whole number from 2 to 9 turns up.
    EXPECT_EQ(bonuses.size(), 8u);
}

TEST_F(ScoreTest, SubmitRecordsStatisticsAndReportsTheOutfitOnce) {
    prefs.SetInt("COLLECT_XXX_POINTS", 40);
    prefs.SetInt("HIGHEST_SCORE", 160);
    prefs.SetInt("WIN_COUNTED", 7);
    // The setup above went through the counting SetInt as well; without this the best score would
    // already stand at one write.
    prefs.keyWrites.clear();
    Wear(T::DressSet, 5.0f);
    Wear(T::Hair, 3.0f);
    score->SetScore(1, Id(T::Hair), Scoring(1, 2.0f));
    // The player has 100 for the dress and 60 for the hair, which equals the stored best of 160.
    // The collected points go from 40 to 200, and would reach 360 if the second call counted
    // again.
    score->GradingModel();
    score->GradingModel();  // a second submit changes nothing

    EXPECT_FLOAT_EQ(score->playerScore, 160.0f);
    EXPECT_EQ(prefs.GetInt("COLLECT_XXX_POINTS"), 200);
    // An equal best score is written again.
    EXPECT_EQ(prefs.keyWrites["HIGHEST_SCORE"], 1);
    EXPECT_EQ(prefs.GetInt("HIGHEST_SCORE"), 160);
    ASSERT_EQ(world.analytics.events.size(), 1u);
    const auto& event = world.analytics.events[0];
    EXPECT_EQ(event.name, "items_submitted");
    std::vector<std::string> names;
    for (const auto& p : event.params) names.push_back(p.name);
    // Worn categories in the task's order (the skin preset is not set in this test), then mode,
    // result and the level before the match's own win.
    EXPECT_EQ(names, (std::vector<std::string>{"type_" + std::to_string(Id(T::DressSet)),
                                               "type_" + std::to_string(Id(T::Hair)), "mode",
                                               "result", "level"}));
    EXPECT_EQ(std::get<std::string>(*event.Param("type_" + std::to_string(Id(T::Hair)))),
              std::to_string(9000 + T::Hair));
    EXPECT_EQ(std::get<std::string>(*event.Param("mode")), "normal");
    EXPECT_EQ(std::get<int64_t>(*event.Param("level")), 7);
    ASSERT_NE(GameManager::instance, nullptr);
    // Five entries, as many as the reported parameters: two worn categories, mode, result and
    // level.
    EXPECT_EQ(GameManager::instance->itemsSubmitted.size(), 5u);
}

TEST_F(ScoreTest, AnEventMatchPostsItsScoreUnlessItIsASpecialPlay) {
    score.reset();
    eng::Node* host = world.engine.persistentRoot()->CreateChild("events");
    EventModeController events(world.services, host);
    for (const bool special : {false, true}) {
        SCOPED_TRACE(special ? "special play" : "event match");
        // Both rounds share the preferences, so the 60 from the event match must go before the
        // special play; reading -1 then proves that nothing was written.
        prefs.DeleteKey("SCORE_EVENT_101");
        world.loader->isEventMode = true;
        events.BeginEventMatch(101);
        // Must exist, with its flag set, before the grading that depends on it.
        GameController match(world.services);
        match.isSpecialPlay = special;
        ScoreController event(world.services);
        event.SetDefaultScore();
        event.SetScore(0, Id(T::Hair), Scoring(1, 3.0f));
        event.GradingModel();
        EXPECT_EQ(prefs.GetInt("SCORE_EVENT_101", -1), special ? -1 : 60);
        // The special play still reports its mode as event; only the posting of the score is left
        // out. The last event is read because reports from both rounds pile up.
        EXPECT_EQ(std::get<std::string>(*world.analytics.events.back().Param("mode")), "event");
    }
}

TEST(Counting, CountsOnTheFixedTickToItsTargetAndOnFromWhatItShows) {
    eng::Engine engine;
    eng::Node* label = engine.sceneRoot()->CreateUIChild("score");
    label->AddComponent<eng::Text>();
    Counting* count = label->AddComponent<Counting>();
    // The count takes about one second whatever the distance: halfway through it shows about 60 of
    // 120, and by 1.1 seconds it has stopped on the target.
    ScoreController::StartCounting(count, 120.0f);
    engine.RunFor(0.5);
    EXPECT_NEAR(count->recentNumber, 60.0f, 2.5f);
    engine.RunFor(0.6);
    EXPECT_FALSE(count->isStart);
    EXPECT_EQ(label->GetComponent<eng::Text>()->text(), "120");
    // A restart counts on from 120, not from 0.
    ScoreController::StartCounting(count, 150.0f);
    engine.RunFor(0.04);
    EXPECT_GT(count->recentNumber, 120.0f);
    engine.RunFor(1.1);
    EXPECT_EQ(label->GetComponent<eng::Text>()->text(), "150");

    // A target below what shows stops at once; a zero duration lands at once.
    ScoreController::StartCounting(count, 10.0f);
    engine.RunFor(0.1);
    EXPECT_FALSE(count->isStart);
    // No time passes between this restart and the check, so the target must be shown within the
    // call itself. Numbers below ten are padded to two digits, hence 03.
    count->duration = 0.0f;
    ScoreController::StartCounting(count, 3.0f);
    EXPECT_EQ(label->GetComponent<eng::Text>()->text(), "03");
}

}  // namespace
}  // namespace glim
