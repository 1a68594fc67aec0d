/*
 * Checks the ranking, ordering, trimming, validity and rank-text helpers of an event leaderboard
 * against small tables of cases. Boards are built in code with scores in even steps of ten, so
 * each expected position can be worked out by hand. The player's row is told apart from the bots
 * by its flag alone.
 */
#include "events/leaderboard_ranking.h"

#include <gtest/gtest.h>

namespace glim {
namespace {

// `count` bots with day-0 scores 1000, 990, 980, ... (every bot two days long).
std::vector<EventUserModel> Bots(int count) {
    std::vector<EventUserModel> bots;
    for (int i = 0; i < count; ++i) {
        // The second day is 5 higher for each bot, so the order is the same on both days, but a
        // score such as 915 ties only on the second: the tenth bot has 910, then 915.
        const int s = 1000 - 10 * i;
        bots.push_back({"bot" + std::to_string(i), "Layer-1", {s, s + 5}, false});
    }
    return bots;
}

int PlayerPosition(const std::vector<EventUserModel>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isPlayer) return static_cast<int>(i) + 1;
    }
    // Positions count from 1, so 0 can't match any expected position and a lost player row fails
    // the test.
    return 0;
}

TEST(LeaderboardRanking, SettlementRankTiesRankThePlayerBelow) {
    const std::vector<int> ascending{10, 20, 30, 40, 50, 60, 70};
    struct Case {
        int score;
        std::optional<int> rank;
    };
    // The rank is one more than the number of scores at or above the player's: 30 has five such
    // scores (30 to 70), giving 6. A score that beats nobody, such as 10, gets no rank.
    for (const Case& c : {Case{80, 1}, Case{70, 2}, Case{65, 2}, Case{30, 6}, Case{11, 7},
                          Case{10, std::nullopt}, Case{0, std::nullopt}}) {
        EXPECT_EQ(RankAgainst(c.score, ascending), c.rank) << c.score;
    }
    EXPECT_EQ(RankAgainst(5, {}), std::nullopt);
}

TEST(LeaderboardRanking, ShownListOrderAndTrimming) {
    struct Case {
        const char* name;
        int bots;
        int playerScore;
        int day;
        size_t rows;
        int position;
    };
    const Case cases[] = {
        {"tie with the 10th", 100, 910, 0, 100, 11},
        {"below everyone", 100, 1, 0, 101, 101},
        {"top", 100, 5000, 0, 100, 1},
        {"short board is not trimmed", 50, 955, 0, 51, 6},
        {"long board keeps 100 rows", 150, 995, 0, 100, 2},
        {"long board, player far down", 150, -9999, 0, 151, 151},
        {"day past the board's days", 100, 915, 7, 100, 11},  // day 1: 1005, 995, ...
        {"day before the first", 100, 910, -2, 100, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = Bots(c.bots);
        // The player joins after the bots, with two days of scores like theirs. At 910 ten bots
        // are at or above that score, so the tie has to put the player 11th.
        rows.push_back(PlayerRow("Mia", c.playerScore, 2));
        const auto shown = OrderForDay(rows, c.day);
        EXPECT_EQ(shown.size(), c.rows);
        EXPECT_EQ(PlayerPosition(shown), c.position);
        // Neighbours may be equal, since ties are allowed. Starting at 1 also keeps an empty list
        // from underflowing the index.
        for (size_t i = 1; i < shown.size(); ++i) {
            EXPECT_GE(ScoreOnDay(shown[i - 1], c.day), ScoreOnDay(shown[i], c.day));
        }
    }
}

TEST(LeaderboardRanking, PlayerRowSoundnessAndRankTexts) {
    const auto row = PlayerRow("Mia", 320, 7);
    EXPECT_EQ(row.scores, std::vector<int>(7, 320));
    EXPECT_EQ(row.avatar, "blank-picture-holder");
    EXPECT_TRUE(row.isPlayer);

    EXPECT_TRUE(IsSoundLeaderboard(Bots(3)));
    EXPECT_FALSE(IsSoundLeaderboard({}));
    auto uneven = Bots(3);
    // One bot now has a day fewer than the others, which is enough to make the board unsound.
    uneven[2].scores.pop_back();
    EXPECT_FALSE(IsSoundLeaderboard(uneven));
    EXPECT_TRUE(IsSoundLeaderboard(Bots(kMaxLeaderboardPlayers)));
    EXPECT_FALSE(IsSoundLeaderboard(Bots(kMaxLeaderboardPlayers + 1)));
    auto longEvent = Bots(2);
    // Both bots get the same number of days, so the day limit is what rejects this board, not
    // uneven lengths.
    for (auto& bot : longEvent) bot.scores.resize(kMaxLeaderboardDays + 1, 1);
    EXPECT_FALSE(IsSoundLeaderboard(longEvent));
    EXPECT_EQ(ScoreOnDay({"x", "", {}, false}, 3), 0);

    const std::pair<int, const char*> texts[] = {{1, "1st"},   {2, "2nd"},    {3, "3rd"},
                                                 {4, "4th"},   {11, "11th"},  {12, "12th"},
                                                 {13, "13th"}, {101, "101th"}};
    for (const auto& [rank, text] : texts) EXPECT_EQ(RankText(rank), text);
}

}  // namespace
}  // namespace glim
