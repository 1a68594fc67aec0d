/*
 * Keeps finished looks as JSON records in the preferences store and reads them back for browsing.
 * OfThisMatch builds an entry from the graded match, Add stores it and trims the table to kKeep
 * records, and Entries parses the records and applies a filter. Topics derives its list from those
 * entries, so nothing else has to be kept in step.
 */
#include "competition/lookbook.h"

#include "competition/score_controller.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"
#include "state/records/record_json.h"

namespace glim {

// The id is not among the stored fields: Entries takes it from the record that holds the text.
GLIM_JSON_RECORD(LookbookEntry, time, topic, topicName, task, won, event, playerName,
                 competitorName, breakdown)

bool LookbookFilter::Accepts(const LookbookEntry& entry) const {
    // Topic 0 stands for every topic; a result that is neither Won nor Lost lets both through.
    if (topic != 0 && entry.topic != topic) return false;
    if (result == Result::Won) return entry.won;
    if (result == Result::Lost) return !entry.won;
    return true;
}

std::optional<int64_t> Lookbook::Add(const LookbookEntry& entry) {
    const std::string body = ToJsonText(entry);
    // Holds the insert and the trimming below together as one write.
    plat::WriteScope together(preferences_);
    const std::optional<int64_t> id = preferences_.AddRecord(kTable, body);
    if (!id) {
        plat::Log().error("Lookbook: the look of topic {} could not be kept", entry.topic);
        return std::nullopt;
    }
    std::vector<int64_t> old;
    // Skips the first kKeep records and collects the rest, so which looks are dropped depends on
    // the order in which Records lists them.
    for (const plat::SideRecord& record : preferences_.Records(kTable, SIZE_MAX, kKeep))
        old.push_back(record.id);
    if (!old.empty()) preferences_.RemoveRecords(kTable, old);
    return id;
}

std::vector<LookbookEntry> Lookbook::Entries(const LookbookFilter& filter) const {
    std::vector<LookbookEntry> out;
    int unreadable = 0;
    for (const plat::SideRecord& record : preferences_.Records(kTable, kKeep)) {
        const std::optional<nlohmann::json> doc = plat::ParseJson(record.body);
        // A record that does not parse to an object is counted and left in the table; one bad
        // record does not hide the others.
        if (!doc || !doc->is_object()) {
            ++unreadable;
            continue;
        }
        LookbookEntry entry;
        from_json(*doc, entry);
        entry.id = record.id;
        // The filter runs after the kKeep limit, so a filtered list may be short or empty.
        if (filter.Accepts(entry)) out.push_back(std::move(entry));
    }
    if (unreadable > 0)
        plat::Log().warn("Lookbook: {} kept looks do not read; skipped", unreadable);
    return out;
}

std::vector<std::pair<int, std::string>> Lookbook::Topics() const {
    return TopicsOf(Entries());
}

std::vector<std::pair<int, std::string>> Lookbook::TopicsOf(
    const std::vector<LookbookEntry>& looks) {
    std::vector<std::pair<int, std::string>> topics;
    for (const LookbookEntry& entry : looks) {
        bool seen = false;
        // Each topic is listed once, in order of first appearance and with the name found there:
        // looks of topics 3, 5, 3 give 3, 5.
        for (const auto& [id, name] : topics) seen = seen || id == entry.topic;
        if (!seen) topics.emplace_back(entry.topic, entry.topicName);
    }
    return topics;
}

std::optional<LookbookEntry> Lookbook::OfThisMatch(double now) {
    const ScoreController* score = ScoreController::instance;
    const LoadDataController* data = LoadDataController::instance;
    // Before grading there are no final scores to keep, so callers must handle an empty result.
    if (score == nullptr || data == nullptr || !score->graded()) return std::nullopt;
    LookbookEntry entry;
    entry.time = now;
    entry.topic = data->topic.id;
    entry.topicName = data->topic.locale.en.empty() ? data->topic.name : data->topic.locale.en;
    entry.task = data->task.id;
    entry.event = data->isEventMode;
    if (const GameManager* game = GameManager::instance) {
        entry.playerName = game->playerName;
        entry.competitorName = game->competitorName;
    }
    // Also covers the case without a GameManager, where both names are still empty.
    if (entry.competitorName.empty()) entry.competitorName = kOpponent;
    entry.breakdown = ScoreBreakdown::Read(*score);
    // Taken from the breakdown stored in the same entry, so the result and the scores shown with
    // it agree.
    entry.won = entry.breakdown.PlayerWon();
    return entry;
}

}  // namespace glim
