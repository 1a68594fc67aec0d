#pragma once
// Produces the 100-player event leaderboards the game server serves.
#include <string>
#include <vector>

#include "engine/random.h"
#include "state/records/server_answer.h"

namespace glim {

class LeaderboardGenerator {
  public:
    // The first generator created takes the slot.
    static LeaderboardGenerator* instance;

    // Draws from `random`, which must outlive the generator.
    explicit LeaderboardGenerator(eng::Random& random);
    ~LeaderboardGenerator();
    LeaderboardGenerator(const LeaderboardGenerator&) = delete;
    LeaderboardGenerator& operator=(const LeaderboardGenerator&) = delete;

    static constexpr int kPlayers = 100;

    std::vector<std::string> names;    // 213 display names
    std::vector<std::string> avatars;  // 9 avatar references
    bool isGen = true;
    int _minScoreInDay = 240;  // lowest daily gain, inclusive
    int _maxScoreInDay = 500;  // highest daily gain, exclusive
    int _numday = 7;

    // Generates once with the defaults when `isGen` is set.
    void Start();
    // Writes one generated leaderboard to the log after "XXX JSON LEADERBOARD: ".
    void GeneratorJsonLeaderboard(int numDay, int maxScoreInDay);
    // One leaderboard: 100 players with `numDay` running totals each.
    GenLeaderboardModel Generate(int numDay, int maxScoreInDay);

    // The server's answer carrying a generated leaderboard.
    static ResponseAPI ToResponse(const GenLeaderboardModel& board);

  private:
    eng::Random& random_;
};

}  // namespace glim
