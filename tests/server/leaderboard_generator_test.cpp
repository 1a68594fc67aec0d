/*
 * Checks the generated leaderboards for their contents, their score ranges and their
 * repeatability. A seeded eng::Random feeds each generator; Generate turns a number of days and a
 * daily maximum into a board, Start writes such a board to the log as JSON, and ToResponse wraps
 * it in the form the server answers with. Seeds are fixed throughout, so a failure can be
 * repeated.
 */
#include "events/leaderboard_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/random.h"
#include "platform/log.h"
#include "state/records/parse_json.h"

namespace glim {
namespace {

TEST(LeaderboardGenerator, BuiltInNamesAndAvatars) {
    eng::Random random(1);
    LeaderboardGenerator gen(random);
    EXPECT_EQ(gen.names.size(), 213u);
    // A set drops duplicates, so an equal size proves the names distinct; the next test relies on
    // that to find a row's index by its name.
    EXPECT_EQ(std::set<std::string>(gen.names.begin(), gen.names.end()).size(), 213u);
    ASSERT_EQ(gen.avatars.size(), 9u);
    EXPECT_EQ(gen.avatars.front(), "blank-picture-holder");
    EXPECT_EQ(gen.avatars.back(), "Layer-10");
}

TEST(LeaderboardGenerator, DailyGainsStayInTheirRangeForManySeeds) {
    for (uint64_t seed = 0; seed < 40; ++seed) {
        eng::Random random(seed);
        LeaderboardGenerator gen(random);
        const auto board = gen.Generate(gen._numday, gen._maxScoreInDay);
        ASSERT_EQ(board.leaderboards.size(), 100u);
        // The start index is not exposed, so it is recovered from the first row. A name that is
        // not in the list gives 213 and fails the check below as well.
        const size_t first = static_cast<size_t>(
            std::find(gen.names.begin(), gen.names.end(), board.leaderboards[0].name) -
            gen.names.begin());
        ASSERT_LT(first, gen.names.size() - 1) << "start index may not be the last name";
        for (size_t i = 0; i < board.leaderboards.size(); ++i) {
            const auto& user = board.leaderboards[i];
            // Consecutive names from the start index, wrapping round the list.
            EXPECT_EQ(user.name, gen.names[(first + i) % gen.names.size()]);
            EXPECT_NE(std::find(gen.avatars.begin(), gen.avatars.end(), user.avatar),
                      gen.avatars.end());
            ASSERT_EQ(user.scores.size(), 7u);
            int previous = 0;
            // Scores are running totals, so the daily gain is the difference to the day before;
            // seven days end between 1680 and 3493.
            for (int score : user.scores) {
                EXPECT_GE(score - previous, 240) << "seed " << seed;
                EXPECT_LE(score - previous, 499) << "seed " << seed;
                previous = score;
            }
        }
    }
}

TEST(LeaderboardGenerator, SameSeedSameBoardOtherSeedOtherBoard) {
    // Generating draws from the random source, so each generator gets its own; sharing one would
    // make the second board start from an advanced state.
    eng::Random a(77), b(77), c(78);
    LeaderboardGenerator ga(a), gb(b), gc(c);
    const auto board = ga.Generate(5, 500);
    EXPECT_EQ(board, gb.Generate(5, 500));
    EXPECT_NE(board, gc.Generate(5, 500));
}

TEST(LeaderboardGenerator, LogsTheDocumentAndServesItAsAnswer) {
    eng::Random random(3);
    LeaderboardGenerator gen(random);
    EXPECT_EQ(LeaderboardGenerator::instance, &gen);
    plat::LogCapture capture;
    gen._numday = 3;
    gen.Start();
    ASSERT_EQ(capture.Count("XXX JSON LEADERBOARD: "), 1u);
    const std::string line = capture.Lines().at(0);
    GenLeaderboardModel logged;
    // 22 is the length of the marker, so parsing starts right at the JSON.
    ASSERT_TRUE(ParseJson(line.substr(line.find("XXX JSON LEADERBOARD: ") + 22), logged, "log"));
    ASSERT_EQ(logged.leaderboards.size(), 100u);
    EXPECT_EQ(logged.leaderboards[0].scores.size(), 3u);

    const ResponseAPI answer = LeaderboardGenerator::ToResponse(logged);
    EXPECT_EQ(answer.code, 200);
    ASSERT_EQ(answer.data.leader_boards.size(), 100u);
    EXPECT_EQ(answer.data.leader_boards[99].scores, logged.leaderboards[99].scores);
    EXPECT_FALSE(answer.data.leader_boards[0].isPlayer);

    // With isGen off Start adds no line, and the count stays at 1.
    gen.isGen = false;
    gen.Start();
    EXPECT_EQ(capture.Count("XXX JSON LEADERBOARD: "), 1u);
}

}  // namespace
}  // namespace glim
