#pragma once
// One simulated player's season: day after day on a virtual clock, the player comes to the game,
// takes the daily rewards her policy takes, plays her matches through the game's own
// controllers (topic draw, purchases, dressing, grading, verdict, result, gift box, roadmap)
// and the day's figures are read back from her stored state.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sim/policy.h"
#include "state/records/task_game.h"
#include "state/records/topic.h"

namespace plat {
class Files;
class Settings;
}  // namespace plat

namespace sim {

// A remote-configuration document: key -> value text, as the config server serves it.
using RemoteValues = std::map<std::string, std::string>;

// The built-in content, read once and handed to every player.
struct SeasonContent {
    plat::Files* files = nullptr;
    // The built-in settings: the simulated store's products and prices, the game's package.
    const plat::Settings* settings = nullptr;
    // Where paying players keep their store's records (one folder each, removed after).
    std::filesystem::path storeDir;
    glim::TopicData topics;
    glim::TaskData tasks;
};
// Reads topics.json and tasks.json; false (with one line on stderr) when either does not read.
bool LoadContent(plat::Files& files, SeasonContent& out);

// The state at the end of one day, and what the day brought.
struct DayStats {
    int cash = 0;
    int gems = 0;
    int trophies = 0;
    int roadmapLevel = 0;
    int itemsOwned = 0;
    int matches = 0;
    int wins = 0;
    int adverts = 0;
    int cashSpent = 0;
    int gemsSpent = 0;
    // Store purchases, in the store's price units (dollars).
    double moneySpent = 0.0;
    bool operator==(const DayStats&) const = default;
};

// Matches and wins by trophy band (the trophies a match started with / kTrophyBand).
struct BandCount {
    int matches = 0;
    int wins = 0;
    bool operator==(const BandCount&) const = default;
};
inline constexpr int kTrophyBand = 10;

struct PlayerSeason {
    std::vector<DayStats> days;
    std::map<int, BandCount> bands;
    // City level -> first day (1-based) that ended with the city reached.
    std::map<int, int> cityDays;
    bool operator==(const PlayerSeason&) const = default;
};

struct SeasonSetup {
    const SeasonContent* content = nullptr;
    const RemoteValues* remote = nullptr;
    int days = 30;
    uint64_t seed = 1;
};

// Plays one player's whole season.
PlayerSeason PlaySeason(const SeasonSetup& setup, const Policy& policy);

}  // namespace sim
