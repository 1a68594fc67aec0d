#pragma once
// How the player is ranked against an event's leaderboard: the checks a served leaderboard
// must pass, a player's score on a day, the settlement rank and the order of the shown list.
#include <optional>
#include <string>
#include <vector>

#include "state/records/server_answer.h"

namespace glim {

// The avatar reference of the player's own row.
inline constexpr const char* kPlayerAvatarReference = "blank-picture-holder";
// Rows a shown leaderboard keeps when the player is among them.
inline constexpr size_t kShownRows = 100;

// The most a served leaderboard may hold (the reference server sends 100 players): a larger
// one is refused rather than stored and ranked on every opening of the panel.
inline constexpr size_t kMaxLeaderboardPlayers = 1000;
inline constexpr size_t kMaxLeaderboardDays = 366;

// Between one and kMaxLeaderboardPlayers players, every one with the same number of days,
// between one and kMaxLeaderboardDays.
bool IsSoundLeaderboard(const std::vector<EventUserModel>& players);
// The player's total on `day`, the day held inside her own days; 0 when she has none.
int ScoreOnDay(const EventUserModel& player, int day);
// The rank of `score` among `ascending` other scores: 1 + how many score at least as much (a
// tie ranks the player below). Nothing when nobody scores less.
std::optional<int> RankAgainst(int score, const std::vector<int>& ascending);
// The player's row: her score on every one of `days` days.
EventUserModel PlayerRow(const std::string& name, int score, size_t days);
// The rows by their score on `day`, highest first, equal scores in list order. With the
// player among the first 100 rows only those 100 stay; otherwise every row stays.
std::vector<EventUserModel> OrderForDay(std::vector<EventUserModel> rows, int day);
// "1st", "2nd", "3rd", then the number followed by "th".
std::string RankText(int rank);

}  // namespace glim
