#pragma once
// Topic list records ("topics.json").
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// Display text in two languages; English is the one shown.
struct LanguageString {
    std::string vi;
    std::string en;
    bool operator==(const LanguageString&) const = default;
};
GLIM_DECLARE_JSON_RECORD(LanguageString)

// Display names of a topic in two languages.
struct Locale {
    std::string vi;
    std::string en;
    bool operator==(const Locale&) const = default;
};
GLIM_DECLARE_JSON_RECORD(Locale)

// A weight attached to an item type.
struct Filter {
    int id = 0;           // Types.id
    float factor = 0.0f;  // multiplier of that type's item scores
    bool operator==(const Filter&) const = default;
};
GLIM_DECLARE_JSON_RECORD(Filter)

// One theme a match is played on; its items are in "topic_" + id + ".json".
struct Topic {
    int id = 0;
    std::string name;        // internal name, also the analytics "topic_value"
    std::string image;       // cover picture; empty = never offered
    int group_level_id = 0;  // LevelTopic.id
    int in_local = 0;        // 1 = pictures built in
    Locale locale;
    int vip = 0;                         // 1 = VIP topic
    std::vector<std::string> countries;  // first entry "ALL" = every country
    std::vector<Filter> factor_types;    // scoring factor per item type
    bool operator==(const Topic&) const = default;
};
GLIM_DECLARE_JSON_RECORD(Topic)

// File "topics.json": the topic list.
struct TopicData {
    int version = 0;
    std::vector<Topic> topics;
    bool operator==(const TopicData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(TopicData)

}  // namespace glim
