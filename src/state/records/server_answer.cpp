/*
 * Defines the JSON conversion of server answers and leaderboards.
 */
#include "state/records/server_answer.h"

#include "state/records/record_json.h"

namespace glim {

// An object without "data" still parses and gives an empty leaderboard, so a successful read does
// not prove rows arrived.
GLIM_JSON_RECORD(TimeData, datetime, unixtime)
GLIM_JSON_RECORD(EventUserModel, name, avatar, scores, isPlayer)
GLIM_JSON_RECORD(DataReponse, leader_boards)
GLIM_JSON_RECORD(ResponseAPI, success, code, data)
GLIM_JSON_RECORD(EventLeaderboardModel, leader_boards)
GLIM_JSON_RECORD(GenUserModel, name, avatar, scores)
GLIM_JSON_RECORD(GenLeaderboardModel, leaderboards)

}  // namespace glim
