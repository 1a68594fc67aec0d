#pragma once
// Server answers and stored leaderboards.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// Body of the time request.
struct TimeData {
    std::string datetime;
    int unixtime = 0;  // Unix seconds
    bool operator==(const TimeData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(TimeData)

// A leaderboard row.
struct EventUserModel {
    std::string name;
    std::string avatar;
    std::vector<int> scores;  // running total per day
    bool isPlayer = false;
    bool operator==(const EventUserModel&) const = default;
};
GLIM_DECLARE_JSON_RECORD(EventUserModel)

// The leaderboard inside a server answer.
struct DataReponse {
    std::vector<EventUserModel> leader_boards;
    bool operator==(const DataReponse&) const = default;
};
GLIM_DECLARE_JSON_RECORD(DataReponse)

// Body of the event-leaderboard request.
struct ResponseAPI {
    std::string success;
    int code = 0;
    DataReponse data;
    bool operator==(const ResponseAPI&) const = default;
};
GLIM_DECLARE_JSON_RECORD(ResponseAPI)

// An event's leaderboard as stored in Preferences.
struct EventLeaderboardModel {
    std::vector<EventUserModel> leader_boards;
    bool operator==(const EventLeaderboardModel&) const = default;
};
GLIM_DECLARE_JSON_RECORD(EventLeaderboardModel)

// A generated leaderboard row.
struct GenUserModel {
    std::string name;
    std::string avatar;
    std::vector<int> scores;
    bool operator==(const GenUserModel&) const = default;
};
GLIM_DECLARE_JSON_RECORD(GenUserModel)

// The leaderboard generator's output.
struct GenLeaderboardModel {
    std::vector<GenUserModel> leaderboards;
    bool operator==(const GenLeaderboardModel&) const = default;
};
GLIM_DECLARE_JSON_RECORD(GenLeaderboardModel)

}  // namespace glim
