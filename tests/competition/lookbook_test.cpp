/*
 * Checks that finished matches are stored as looks, read back newest first, filtered, and trimmed
 * to a fixed number. The first test uses the real SQLite store so that a reopen is genuine; the
 * others use in-memory fakes that count commits or make them fail. The last one goes through
 * GameController::Winner, to show that the look and the win count are written together and that
 * the look carries the numbers of the graded match.
 */
#include "competition/lookbook.h"

#include <gtest/gtest.h>

#include <memory>

#include "competition/competitor_model.h"
#include "competition/look_samples.h"
#include "competition/score_controller.h"
#include "competition/win_rate_controller.h"
#include "fakes/fake_preferences.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/match_world.h"
#include "platform/desktop/sqlite_preferences.h"
#include "platform/log.h"
#include "platform/temp_dir.h"

namespace glim {
namespace {

// Builds a look whose totals come straight from the arguments and are not summed from its single
// line (210 and 570 points). The line is marked as decided only for a lost match.
LookbookEntry Look(int topic, bool won, float player, float competitor, double time = 1.0) {
    LookbookEntry entry;
    entry.time = time;
    entry.topic = topic;
    entry.topicName = "Topic " + std::to_string(topic);
    entry.task = 20 + topic;
    entry.won = won;
    BreakdownLine line = test::DressLine(1, 3.0f, test::DressPiece(1002, 3.5f, 210.0f),
                                         test::DressPiece(1001, 9.5f, 570.0f), !won);
    line.name = "Dress Set";
    entry.breakdown.lines = {line};
    entry.breakdown.playerTotal = player;
    entry.breakdown.competitorTotal = competitor;
    entry.breakdown.lovedStyles = {"evening", "royal"};
    return entry;
}

// Every field comes back as it was kept, newest first, in the real store across a reopen; the
// filters pick by topic and result; a record that does not read is skipped with one line.
TEST(Lookbook, KeepsEveryFieldNewestFirstAcrossRestartsAndFilters) {
    plat::testing::TempDir dir;
    std::vector<LookbookEntry> added;
    {
        // The inner scope closes this store before the second one opens the same file, so what is
        // read later must have come from disk.
        plat::SqlitePreferences prefs(dir.path() / "prefs.db");
        Lookbook book(prefs);
        for (const LookbookEntry& e : {Look(2, true, 834, 670, 10), Look(3, false, 400, 560, 20),
                                       Look(2, false, 300, 310, 30)}) {
            auto id = book.Add(e);
            ASSERT_TRUE(id.has_value());
            added.push_back(e);
            // Add hands back the id it assigned. It is copied into the expected entry because the
            // comparisons below are on whole entries.
            added.back().id = *id;
        }
        // Two different failures: text that is not JSON at all, and valid JSON that is an array
        // instead of an object.
        prefs.AddRecord(Lookbook::kTable, "{not json");
        prefs.AddRecord(Lookbook::kTable, "[1,2]");
    }
    plat::SqlitePreferences prefs(dir.path() / "prefs.db");
    Lookbook book(prefs);
    plat::LogCapture log;
    const auto all = book.Entries();
    // Two records are unreadable but one line is logged, so the report is per read and not per
    // record. It is checked right after the first read, before the later ones can add lines.
    EXPECT_EQ(log.Count("do not read"), 1u);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], added[2]);
    EXPECT_EQ(all[1], added[1]);
    EXPECT_EQ(all[2], added[0]);

    // The three looks have distinct times (10, 20, 30), so a list of times identifies both which
    // looks passed and their order.
    struct Case {
        LookbookFilter filter;
        std::vector<double> times;
    };
    // Topic 0 stands for all topics. Topic 2 with Lost leaves only the look at 30, since the one
    // at 10 was won and the one at 20 is of topic 3. A topic never met gives an empty list.
    const Case cases[] = {
        {{0, LookbookFilter::Result::All}, {30, 20, 10}},
        {{2, LookbookFilter::Result::All}, {30, 10}},
        {{0, LookbookFilter::Result::Won}, {10}},
        {{0, LookbookFilter::Result::Lost}, {30, 20}},
        {{2, LookbookFilter::Result::Lost}, {30}},
        {{3, LookbookFilter::Result::Won}, {}},
        {{99, LookbookFilter::Result::All}, {}},
    };
    for (const Case& c : cases) {
        std::vector<double> times;
        for (const LookbookEntry& e : book.Entries(c.filter)) times.push_back(e.time);
        EXPECT_EQ(times, c.times) << "topic " << c.filter.topic;
    }
    const auto topics = book.Topics();
    // Topic 2 occurs in two looks but is listed once, and comes first because the newest look
    // belongs to it.
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0], (std::pair<int, std::string>{2, "Topic 2"}));
    EXPECT_EQ(topics[1].first, 3);
}

// Only the newest 500 stay: the 501st look lets the oldest go, in the same transaction.
TEST(Lookbook, KeepsTheNewestFiveHundred) {
    plat::FakePreferences prefs;
    Lookbook book(prefs);
    // The loop index is also the look's time, so 503 looks carry times 0 to 502. Dropping the
    // oldest three leaves 3 to 502, exactly 500.
    for (int i = 0; i < 503; ++i) ASSERT_TRUE(book.Add(Look(2, i % 2 == 0, i, 0, i)).has_value());
    const auto kept = book.Entries();
    ASSERT_EQ(kept.size(), Lookbook::kKeep);
    EXPECT_EQ(kept.front().time, 502);
    EXPECT_EQ(kept.back().time, 3);
    // Counts the stored rows themselves, so hiding old looks while reading would not be enough.
    EXPECT_EQ(prefs.tables[Lookbook::kTable].size(), Lookbook::kKeep);
    // One commit per Add, also for the last three that drop a look. Committing the removal
    // separately would give 506.
    EXPECT_EQ(prefs.commits, 503);
}

// The verdict keeps the look of the graded match with the trophy in one transaction: a store
// that cannot end it keeps neither; a working one keeps both, with the match's own numbers.
TEST(Lookbook, TheVerdictKeepsTheLookWithTheTrophyOrNeither) {
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing ? "failing store" : "working store");
        test::MatchWorld world{21};
        world.prefs.SetInt(GameManager::WIN_COUNT, 4);
        auto items = std::make_unique<ItemController>(world.services, nullptr, nullptr);
        // These controllers are built directly, without nodes or a running engine, so the test
        // calls Start itself.
        items->Start();
        WinRateController rate(world.services);
        rate.Start();
        rate.isDefinitelyWin = true;
        ScoreController score(world.services);
        score.SetDefaultScore();
        score.ApplyDefaultScores();
        const int dress = world.TypeAt(TypeIndex::DressSet).id;
        const Item& worn = items->ItemsOf(dress)->front();
        items->idItemSelected[dress] = worn.id;
        score.SetScore(ScoreController::PlayerID, dress, worn);
        CompetitorModel bot(world.services, nullptr);
        bot.Start();
        bot.RandomItem();
        score.GradingModel();
        GameController match(world.services);
        // Switched on only after the setup, so the starting win count of 4 is already stored and
        // just the verdict's own transaction fails.
        world.prefs.fail_commit = failing;
        plat::LogCapture log;
        match.Winner(true);

        // A new Lookbook over the same preferences sees only what the match has stored.
        const auto looks = Lookbook(world.prefs).Entries();
        if (failing) {
            EXPECT_EQ(world.prefs.GetInt(GameManager::WIN_COUNT, 0), 4);
            EXPECT_TRUE(looks.empty());
            continue;
        }
        EXPECT_EQ(world.prefs.GetInt(GameManager::WIN_COUNT, 0), 5);
        ASSERT_EQ(looks.size(), 1u);
        const LookbookEntry& look = looks.front();
        EXPECT_TRUE(look.won);
        EXPECT_EQ(look.topic, world.loader->topic.id);
        EXPECT_EQ(look.topicName, "Evening Gala");
        EXPECT_EQ(look.task, 21);
        EXPECT_EQ(look.time, world.clock.UtcNow());
        EXPECT_EQ(look.breakdown.playerTotal, score.playerScore);
        EXPECT_EQ(look.breakdown.competitorTotal, score.competitorScore);
        // Without this flag the loop would pass silently if the breakdown had no line for the
        // dress.
        bool sawDress = false;
        for (const BreakdownLine& line : look.breakdown.lines) {
            if (line.type != dress) continue;
            sawDress = true;
            EXPECT_EQ(line.player.item, worn.id);
            EXPECT_EQ(line.player.thumb, worn.thumb_bottom);
            EXPECT_EQ(line.player.image, worn.image);
            EXPECT_EQ(line.player.pos_y, worn.pos_y);
            EXPECT_FALSE(line.quarter);
            // The competitor may wear no piece of this type; Worn then gives null and the line
            // holds item 0.
            const Item* hers = bot.Worn(dress);
            EXPECT_EQ(line.competitor.item, hers ? hers->id : 0);
        }
        EXPECT_TRUE(sawDress);
        EXPECT_FALSE(look.breakdown.lovedStyles.empty());
    }
}

}  // namespace
}  // namespace glim
