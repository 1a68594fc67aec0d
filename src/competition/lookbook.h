#pragma once
// The lookbook: every submitted look, kept in the preferences' own database as a table of its
// own — the topic, the date, both outfits with the breakdown of their points, both totals and
// the result. A look is written in the same transaction as the verdict it belongs to; only the
// newest 500 are kept.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "competition/score_breakdown.h"
#include "state/records/record_decl.h"

namespace plat {
class Preferences;
}

namespace glim {

struct LookbookEntry {
    int64_t id = 0;     // the store's number, not part of the text
    double time = 0.0;  // UTC seconds of the verdict
    int topic = 0;
    std::string topicName;
    int task = 0;
    bool won = false;
    bool event = false;
    std::string playerName;
    std::string competitorName;
    ScoreBreakdown breakdown;
    bool operator==(const LookbookEntry&) const = default;
};
GLIM_DECLARE_JSON_RECORD(LookbookEntry)

// Which looks a list shows: all, or those of one topic, and all, won or lost ones.
struct LookbookFilter {
    enum class Result { All, Won, Lost };
    int topic = 0;  // 0: every topic
    Result result = Result::All;
    bool Accepts(const LookbookEntry& entry) const;
};

class Lookbook {
  public:
    static constexpr const char* kTable = "lookbook";
    static constexpr size_t kKeep = 500;

    explicit Lookbook(plat::Preferences& preferences) : preferences_(preferences) {}

    // Keeps `entry` and lets the oldest go beyond kKeep; the new id, or nothing when it could
    // not be stored (logged).
    std::optional<int64_t> Add(const LookbookEntry& entry);
    // Newest first. A record that does not read as a look is skipped with one log line.
    std::vector<LookbookEntry> Entries(const LookbookFilter& filter = {}) const;
    // The topics of the kept looks, as (id, name), in the order first met newest first.
    std::vector<std::pair<int, std::string>> Topics() const;
    static std::vector<std::pair<int, std::string>> TopicsOf(
        const std::vector<LookbookEntry>& looks);

    // The look of the match just graded (the scorekeeper, the loaded task and topic, the
    // clock), or nothing when there is no graded match.
    static std::optional<LookbookEntry> OfThisMatch(double now);
    // The name the breakdown gives a rival the search left unnamed.
    static constexpr const char* kOpponent = "Opponent";

  private:
    plat::Preferences& preferences_;
};

}  // namespace glim
