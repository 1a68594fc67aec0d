/*
 * Checks, scores and orders leaderboard rows with free functions that keep no state. ScoreOnDay
 * supplies the value OrderForDay sorts by, and RankAgainst works separately on plain scores, so a
 * settled rank and a row's place in the list are computed independently.
 */
#include "events/leaderboard_ranking.h"

#include <algorithm>

namespace glim {

bool IsSoundLeaderboard(const std::vector<EventUserModel>& players) {
    if (players.empty() || players.size() > kMaxLeaderboardPlayers) return false;
    const size_t days = players.front().scores.size();
    if (days == 0 || days > kMaxLeaderboardDays) return false;
    return std::all_of(players.begin(), players.end(),
                       [days](const EventUserModel& p) { return p.scores.size() == days; });
}

int ScoreOnDay(const EventUserModel& player, int day) {
    if (player.scores.empty()) return 0;
    const int last = static_cast<int>(player.scores.size()) - 1;
    // With 7 scores, day 9 reads index 6 and day -1 reads index 0.
    return player.scores[static_cast<size_t>(std::clamp(day, 0, last))];
}

// Sorts a copy, so the input order does not matter. For 50 against 10, 50, 90 the first lower
// score is at index 2, giving rank 3; for 5 there is none, so the result is empty.
std::optional<int> RankAgainst(int score, const std::vector<int>& ascending) {
    std::vector<int> descending = ascending;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    const auto firstLower =
        std::find_if(descending.begin(), descending.end(), [score](int s) { return s < score; });
    if (firstLower == descending.end()) return std::nullopt;
    return static_cast<int>(firstLower - descending.begin()) + 1;
}

EventUserModel PlayerRow(const std::string& name, int score, size_t days) {
    EventUserModel row;
    row.name = name;
    row.avatar = kPlayerAvatarReference;
    row.isPlayer = true;
    row.scores.assign(days, score);
    return row;
}

std::vector<EventUserModel> OrderForDay(std::vector<EventUserModel> rows, int day) {
    // The sort must be stable: on equal scores the player's place depends on where her row stood
    // in the input.
    std::stable_sort(rows.begin(), rows.end(), [day](const auto& a, const auto& b) {
        return ScoreOnDay(a, day) > ScoreOnDay(b, day);
    });
    const auto player =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.isPlayer; });
    const bool playerShown =
        player != rows.end() && static_cast<size_t>(player - rows.begin()) < kShownRows;
    if (playerShown && rows.size() > kShownRows) rows.resize(kShownRows);
    return rows;
}

std::string RankText(int rank) {
    switch (rank) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(rank) + "th";
    }
}

}  // namespace glim
