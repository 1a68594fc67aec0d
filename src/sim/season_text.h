#pragma once
// A player's season as lines of text: how a worker process hands its seasons to the run.
#include <optional>
#include <string>

#include "sim/season.h"

namespace sim {

// "D ..." per day, "B ..." per trophy band, "C ..." per city, closed by "E".
std::string SeasonToText(const PlayerSeason& season);
// The season of SeasonToText's text; nothing when a line does not read.
std::optional<PlayerSeason> SeasonFromText(const std::string& text);

}  // namespace sim
