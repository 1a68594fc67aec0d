#pragma once
// Event records.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// A rank band reward of an event.
struct RewardsEventModel {
    int from = 0;
    int to = 0;
    int reward_gem = 0;     // soft currency
    int reward_ticket = 0;  // hard currency
    bool operator==(const RewardsEventModel&) const = default;
};
GLIM_DECLARE_JSON_RECORD(RewardsEventModel)

// One event; also stored whole in Preferences.
struct EventModel {
    int event_id = 0;
    std::string name;
    std::string description;
    int topic_id = 0;
    int min_score = 0;
    int max_score = 0;
    std::string banner;
    std::string icon;
    std::string thumb;
    std::string bg_color;
    int level_unlock = 0;
    int unlock_by_gem = 0;
    int unlock_by_ticket = 0;
    int entry_fee_gem = 0;
    std::vector<std::string> countries;
    int start_date = 0;
    int end_date = 0;
    int vip = 0;
    std::vector<RewardsEventModel> rewards;  // best ranks first
    bool operator==(const EventModel&) const = default;
};
GLIM_DECLARE_JSON_RECORD(EventModel)

// Remote "event_mode_ver3": running and announced events.
struct EventMode {
    std::vector<EventModel> current;
    std::vector<EventModel> next;
    bool operator==(const EventMode&) const = default;
};
GLIM_DECLARE_JSON_RECORD(EventMode)

}  // namespace glim
