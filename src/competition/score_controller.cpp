/*
 * Turns what each side wears into points per category and grades the match once from them. Start
 * waits, then lays down the empty points through SetDefaultScore and ApplyDefaultScores; after
 * that SetScore and RemoveScore overwrite single entries of the two point maps, keyed by category
 * id. The later steps read defaultScore, so SetDefaultScore has to come first, and because it
 * zeroes both point maps, points scored before it are lost. GradingModel zeroes what is covered or
 * not shown, sums the categories the task grades, settles a tie, then stores and reports the
 * result.
 */
#include "competition/score_controller.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "competition/counting.h"
#include "engine/node.h"
#include "engine/random.h"
#include "events/event_mode_controller.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/match_keys.h"
#include "match/type_index.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/daily_mission_counters.h"
#include "services/attribution_manager.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/tracking_parameter.h"

namespace glim {

ScoreController* ScoreController::instance = nullptr;

namespace keys = match_keys;

namespace {

// Base score of a category when nothing of it is worn, by position.
struct EmptyScore {
    // An index into the loaded type list, not a category id; IdAt translates it once the list is
    // there.
    int position;
    float score;
};
constexpr EmptyScore kEmptyScores[] = {
    {TypeIndex::Bag, 2.0f},       {TypeIndex::Blush, 3.0f},   {TypeIndex::Eyebrows, 2.5f},
    {TypeIndex::Eyeshadow, 2.5f}, {TypeIndex::Hair, 2.5f},    {TypeIndex::Lens, 2.5f},
    {TypeIndex::Lips, 2.0f},      {TypeIndex::Mascara, 2.0f}, {TypeIndex::Eyes, 2.5f},
    {TypeIndex::Skin, 0.0f},
};

// Hands out a reference, so the case without a loader needs a lasting empty list to refer to. The
// loader is looked up on every call, so data that arrives later is seen.
const std::vector<Types>& TypeList() {
    static const std::vector<Types> none;
    return LoadDataController::instance ? LoadDataController::instance->taskData.types : none;
}

// Gives 0 for a position outside the list, which is also the result for every position while no
// data is loaded; callers test for 0 to mean "no such category".
int IdAt(int position) {
    const auto& types = TypeList();
    if (position < 0 || position >= static_cast<int>(types.size())) return 0;
    return types[static_cast<size_t>(position)].id;
}

// The set lasts as long as the process, so a given text is logged once and not again on every
// pick. Texts that name different ids count as different.
void LogOnce(const std::string& what) {
    static std::set<std::string> told;
    if (told.insert(what).second) plat::Log().warn("{}", what);
}

}  // namespace

ScoreController::ScoreController(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

ScoreController::~ScoreController() {
    // A second controller never took the slot, so its end must leave the first one registered.
    if (instance == this) instance = nullptr;
}

float ScoreController::BaseScore(const Item& item) {
    if (item.styles.empty()) {
        LogOnce("Item " + std::to_string(item.id) + " has no style score; it scores 0");
        return 0.0f;
    }
    return item.styles.front().score;
}

// The pointer leads into the loader's own map: use it at once and do not keep it across a reload.
// Null means either no loader or no entry, and callers treat both as "not scored".
const float* ScoreController::Factor(int typeId) {
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return nullptr;
    auto it = data->topicsFactorTypes.find(typeId);
    return it == data->topicsFactorTypes.end() ? nullptr : &it->second.factor;
}

void ScoreController::SetScore(int modelID, int typeId, const Item& item) {
    const float* factor = Factor(typeId);
    if (factor == nullptr) {
        LogOnce("Category " + std::to_string(typeId) + " has no factor in this topic; not scored");
        return;
    }
    // Assigned, not added, so a new pick replaces the points of the one before it. A base score of
    // 2.5 with a factor of 1.2 gives 2.5 x 1.2 x 20 = 60.
    const float points = BaseScore(item) * *factor * kPointsPerScore;
    (modelID == PlayerID ? playerItemScore : competitorItemScore)[typeId] = points;
}

// A category with a parent takes the parent's factor, but its points are still stored under its
// own id. Without a factor the entry stays as it was.
void ScoreController::RemoveScore(int typeID) {
    int factorId = typeID;
    if (const LoadDataController* data = LoadDataController::instance) {
        auto it = data->typeData.find(typeID);
        if (it != data->typeData.end() && it->second.parent_id != 0)
            factorId = it->second.parent_id;
    }
    const float* factor = Factor(factorId);
    if (factor == nullptr) return;
    playerItemScore[typeID] = defaultScore[typeID] * *factor * kPointsPerScore;
}

void ScoreController::SetDefaultScore() {
    for (const Types& types : TypeList()) {
        // Every listed category gets an entry first, so those absent from kEmptyScores end up with
        // an empty score of 0.
        defaultScore[types.id] = 0.0f;
        playerItemScore[types.id] = 0.0f;
        competitorItemScore[types.id] = 0.0f;
    }
    for (const EmptyScore& empty : kEmptyScores) {
        if (const int id = IdAt(empty.position); id != 0) defaultScore[id] = empty.score;
    }
}

// Works on the task's filter list only; other categories keep the 0 from SetDefaultScore. An empty
// Blush with a factor of 1.5 gives both sides 3.0 x 1.5 x 20 = 90.
void ScoreController::ApplyDefaultScores() {
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return;
    for (int id : data->task.filter_types) {
        const float* factor = Factor(id);
        if (factor == nullptr) continue;
        const float points = defaultScore[id] * *factor * kPointsPerScore;
        playerItemScore[id] = points;
        competitorItemScore[id] = points;
    }
}

void ScoreController::Start() {
    if (node() == nullptr) return;
    // The controller is passed as a parameter, not captured: a coroutine copies its parameters
    // into its frame, while captures live in the lambda object, which is gone by the first resume.
    node()->StartSequence([](ScoreController* self) -> eng::Sequence {
        co_await eng::Wait(1.5);
        self->SetDefaultScore();
        co_await eng::Wait(0.1);
        self->ApplyDefaultScores();
    }(this));
}

bool ScoreController::TaskGrades(int typeId) const {
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return false;
    const auto& filter = data->task.filter_types;
    return std::find(filter.begin(), filter.end(), typeId) != filter.end();
}

void ScoreController::GradingModel() {
    if (graded_) return;
    // Set before the work, so a call that comes back in during the reporting below returns at once
    // and the totals are not added twice.
    graded_ = true;
    const ItemController* items = ItemController::instance;
    // The id of the item the player wears in a category; 0 stands for none and for a missing item
    // controller.
    auto worn = [items](int typeId) {
        if (items == nullptr) return 0;
        auto it = items->idItemSelected.find(typeId);
        return it == items->idItemSelected.end() ? 0 : it->second;
    };
    const int facemask = IdAt(TypeIndex::Facemask);
    const int lips = IdAt(TypeIndex::Lips);
    const int blush = IdAt(TypeIndex::Blush);
    // A face mask covers lips and blush.
    if (facemask != 0 && worn(facemask) != 0) {
        playerItemScore[lips] = 0.0f;
        playerItemScore[blush] = 0.0f;
    }
    // The competitor's mask is recognised by its points, not by a worn item. Facemask has no entry
    // in kEmptyScores, so its empty points are 0 and any other value comes from a scored mask.
    if (facemask != 0 && competitorItemScore[facemask] != 0.0f) {
        competitorItemScore[lips] = 0.0f;
        competitorItemScore[blush] = 0.0f;
    }
    // The dress set stands against top and bottom: only what shows counts.
    if (items != nullptr && items->IsDressSetShown()) {
        playerItemScore[IdAt(TypeIndex::Top)] = 0.0f;
        playerItemScore[IdAt(TypeIndex::Bottom)] = 0.0f;
    } else {
        playerItemScore[IdAt(TypeIndex::DressSet)] = 0.0f;
    }
    // Walks the type list and asks the filter about each entry, so an id repeated in the filter is
    // not added twice.
    for (const Types& types : TypeList()) {
        if (!TaskGrades(types.id)) continue;
        playerScore += playerItemScore[types.id];
        competitorScore += competitorItemScore[types.id];
    }
    // Fractions are dropped before the comparison: 310.7 against 310.2 becomes 310 against 310, a
    // tie. It also makes the float equality test below one between whole numbers.
    playerScore = std::trunc(playerScore);
    competitorScore = std::trunc(competitorScore);
    if (playerScore == competitorScore) {
        eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
        // The upper bound of Range is exclusive, hence the + 1 that lets kTieBonusMax itself be
        // drawn.
        tieBonus_ = static_cast<float>(random.Range(keys::kTieBonusMin, keys::kTieBonusMax + 1));
        playerScore += tieBonus_;
    }

    plat::Preferences& prefs = *services_.preferences;
    // Taken after the tie bonus, so the daily mission, the highest score and the event all get the
    // raised score.
    const int score = static_cast<int>(playerScore);
    DailyMissionCounters::PointsCollected(prefs, score);
    if (score >= prefs.GetInt(keys::kHighestScore, 0)) prefs.SetInt(keys::kHighestScore, score);

    const LoadDataController* data = LoadDataController::instance;
    const bool event = data != nullptr && data->isEventMode;
    const bool special = GameController::instance && GameController::instance->isSpecialPlay;
    if (event && !special) {
        if (EventModeController* events = EventModeController::instance) {
            events->SubmitScoreEvent(score, events->currentEventID);
        } else {
            plat::Log().warn("Event score {} not posted: no event controller", score);
        }
    }

    // One list serves the game manager, the match report and the attribution. It names only items
    // the player wears in graded categories; empty categories are left out.
    std::vector<TrackingParameter> params;
    if (data != nullptr) {
        for (int id : data->task.filter_types) {
            if (const int item = worn(id); item != 0) {
                params.emplace_back(param::type_prefix + std::to_string(id), std::to_string(item));
            }
        }
    }
    params.emplace_back(param::mode, std::string(event ? val::event : val::normal));
    params.emplace_back(param::result,
                        std::string(playerScore >= competitorScore ? val::win : val::lose));
    params.emplace_back(param::level,
                        static_cast<int64_t>(prefs.GetInt(GameManager::WIN_COUNT, 0)));
    if (GameManager::instance) GameManager::instance->itemsSubmitted = params;
    MatchReport(ev::items_submitted, params);
    if (AttributionManager* attribution = AttributionManager::instance) {
        attribution->PushEvent_Items_submitted(params);
    }
}

void ScoreController::StartCounting(Counting* scoreText, float score) {
    if (scoreText) scoreText->CountTo(score);
}

}  // namespace glim
