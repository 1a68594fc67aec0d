/*
 * Lists the JSON fields of events and their rank rewards; the running and announced lists share
 * one event record, so both carry the same fields.
 */
#include "state/records/event_model.h"

#include "state/records/record_json.h"

namespace glim {

GLIM_JSON_RECORD(RewardsEventModel, from, to, reward_gem, reward_ticket)
GLIM_JSON_RECORD(EventModel, event_id, name, description, topic_id, min_score, max_score, banner,
                 icon, thumb, bg_color, level_unlock, unlock_by_gem, unlock_by_ticket,
                 entry_fee_gem, countries, start_date, end_date, vip, rewards)
GLIM_JSON_RECORD(EventMode, current, next)

}  // namespace glim
