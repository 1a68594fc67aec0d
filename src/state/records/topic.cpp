/*
 * Defines the JSON conversion of topics and of the text and weight records that tasks share.
 */
#include "state/records/topic.h"

#include "state/records/record_json.h"

namespace glim {

// A plain string in place of the object reads as two empty texts.
GLIM_JSON_RECORD(LanguageString, vi, en)
GLIM_JSON_RECORD(Locale, vi, en)
GLIM_JSON_RECORD(Filter, id, factor)
GLIM_JSON_RECORD(Topic, id, name, image, group_level_id, in_local, locale, vip, countries,
                 factor_types)
GLIM_JSON_RECORD(TopicData, version, topics)

}  // namespace glim
