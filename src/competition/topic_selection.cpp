/*
 * Decides which tasks fill the topic tiles, which of them is played and how the highlight travels
 * to it. GetListTopic sorts the content into lists and keeps its own copies of the topic and group
 * maps for later lookups; GetCoverListTopic then lays the lists out as tiles. DrawTopicPlay picks
 * the target, and after StartRoulette the caller ticks RandomTopic until it reports done. Unlocked
 * tasks come first among the tiles, so an index into listTopicsUnlock is also a tile index, and
 * the draw and the roulette rely on that.
 */
#include "competition/topic_selection.h"

#include <algorithm>

#include "engine/random.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "state/game_manager.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

// The pointers lead into data owned by the two controllers, so the input is meant for immediate
// use, not for keeping. What a missing controller would have supplied keeps its default, null for
// the pointers.
TopicSelectionInput TopicSelectionInput::FromGame(const plat::Preferences* prefs) {
    TopicSelectionInput input;
    if (auto* remote = RemoteConfigController::instance) {
        input.topics = &remote->topicData.topics;
        input.groupLevelTopic = &remote->groupLevelTopic;
        input.country = remote->country;
        input.isSubSolution = remote->isSubSolution;
    }
    if (auto* loader = LoadDataController::instance) {
        input.tasks = &loader->taskData.tasks;
        input.topicData = &loader->topicData;
    }
    if (prefs) {
        input.trophies = prefs->GetInt(GameManager::WIN_COUNT, 0);
        input.fullVersion = prefs->GetBool(pref::kFullVersion, false);
    }
    return input;
}

namespace {

// Only the first entry is looked at; "ALL" further down the list does not open the topic to
// everyone.
bool BeginsWithAll(const Topic& topic) {
    return !topic.countries.empty() && topic.countries.front() == "ALL";
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The country rule: a topic everyone may play, or (under a country filter) one of that country.
bool OfferedIn(const Topic& topic, const std::string& country) {
    if (BeginsWithAll(topic)) return true;
    return country != "ALL" && Contains(topic.countries, country);
}

}  // namespace

void TopicSelection::GetListTopic(const TopicSelectionInput& input, eng::Random& random) {
    // Cleared before the check for missing content, so that a failed build leaves empty lists and
    // not those of the last opening.
    listTopicsUnlock.clear();
    listTopicVIP.clear();
    listTopicsLock.clear();
    listTopicsShow.clear();
    topics_ = input.topicData ? *input.topicData : std::map<int, Topic>{};
    groups_ = input.groupLevelTopic ? *input.groupLevelTopic : std::map<int, LevelTopic>{};
    if (input.topics == nullptr || input.tasks == nullptr) return;

    const bool allCountries = input.country == "ALL";
    for (const Topic& topic : *input.topics) {
        auto group = groups_.find(topic.group_level_id);
        // A topic without a known group has no unlock level, and one without an image has nothing
        // to show; neither gets a tile.
        if (group == groups_.end() || topic.image.empty()) continue;
        const bool gatedVip = topic.vip != 0 && input.isSubSolution;
        // Reaching the level exactly is enough: with a group level of 10, 9 trophies leave the
        // topic closed and 10 open it. A gated VIP topic counts as closed at any number of
        // trophies.
        const bool closed = input.trophies < group->second.level || gatedVip;

        // Points into the input's task list, which does not change during the loop; only the
        // chosen task is copied.
        std::vector<const TaskGame*> candidates;
        for (const TaskGame& task : *input.tasks) {
            if (task.require_topic != topic.id || task.category_id != 1) continue;
            if (!closed && allCountries) {
                // Open topics without a country filter are played from built-in content only.
                if (task.in_local != 1 || topics_.count(task.require_topic) == 0) continue;
                if (!BeginsWithAll(topic)) continue;
            } else if (!OfferedIn(topic, input.country)) {
                continue;
            }
            candidates.push_back(&task);
        }
        if (candidates.empty()) continue;
        // One task stands for the whole topic. The upper bound is exclusive, so three candidates
        // draw 0, 1 or 2.
        const TaskGame& chosen = *candidates[random.Range(0, static_cast<int>(candidates.size()))];
        if (!closed) {
            listTopicsUnlock.push_back(chosen);
        } else if (topic.vip == 1 && input.isSubSolution) {
            // With VIP topics not gated a topic flagged VIP is an ordinary one, locked by level.
            listTopicVIP.push_back(chosen);
        } else {
            listTopicsLock.push_back(chosen);
        }
    }

    // For a member the VIP tasks join the unlocked ones before the shuffle and compete for tiles
    // on equal terms. The level no longer matters to them, since the VIP list also takes topics
    // whose level is not reached.
    if (input.fullVersion) {
        listTopicsUnlock.insert(listTopicsUnlock.end(), listTopicVIP.begin(), listTopicVIP.end());
        listTopicVIP.clear();
    }
    // Shuffled before the cut, so that chance and not content order decides which tasks keep a
    // tile.
    listTopicsUnlock = ShufferArray(listTopicsUnlock, random);
    if (listTopicsUnlock.size() > static_cast<size_t>(kTiles)) listTopicsUnlock.resize(kTiles);
    // Keeps two tiles free when at least two locked topics exist: 15 open topics are cut to 12,
    // then to 10. GetCoverListTopic gives the free tiles to VIP tasks first, then to locked ones.
    if (listTopicsUnlock.size() > 10 && listTopicsLock.size() > 1) listTopicsUnlock.resize(10);
    // Lowest level first, so the topics nearest to opening get the remaining tiles. Being stable,
    // the sort keeps content order between equal levels.
    std::stable_sort(
        listTopicsLock.begin(), listTopicsLock.end(),
        [this](const TaskGame& a, const TaskGame& b) { return SortByLevelUnlock(a, b); });

    const size_t unlocked = listTopicsUnlock.size();
    // Fewer tiles run more rounds, so a short roulette does not end too soon: 4 tiles x 5 rounds
    // are 20 moves, 8 x 4 are 32 and 12 x 3 are 36.
    numberRandomTopic = unlocked < 5 ? 5 : unlocked <= 8 ? 4 : 3;
}

void TopicSelection::GetCoverListTopic() {
    listTopicsShow.clear();
    for (const auto* list : {&listTopicsUnlock, &listTopicVIP, &listTopicsLock}) {
        for (const TaskGame& task : *list) {
            if (listTopicsShow.size() >= static_cast<size_t>(kTiles)) return;
            listTopicsShow.push_back(task);
        }
    }
}

bool TopicSelection::IsUnlockedTile(int index) const {
    return index >= 0 && index < RouletteTiles();
}

int TopicSelection::RouletteTiles() const {
    return static_cast<int>(std::min(listTopicsUnlock.size(), static_cast<size_t>(kTiles)));
}

// Reads the copies made by the last GetListTopic. An unknown topic or group gives 0 and so sorts
// to the front of the locked list.
int TopicSelection::LevelUnlock(const TaskGame& task) const {
    auto topic = topics_.find(task.require_topic);
    if (topic == topics_.end()) return 0;
    auto group = groups_.find(topic->second.group_level_id);
    return group == groups_.end() ? 0 : group->second.level;
}

bool TopicSelection::SortByLevelUnlock(const TaskGame& task1, const TaskGame& task2) const {
    return LevelUnlock(task1) < LevelUnlock(task2);
}

std::vector<TaskGame> TopicSelection::ShufferArray(const std::vector<TaskGame>& list,
                                                   eng::Random& random) {
    std::vector<TaskGame> pool = list;
    std::vector<TaskGame> out;
    out.reserve(pool.size());
    // Each pass moves one random element out of what is left, so every order is equally likely.
    // From A, B, C a pick of 1 takes B, and the next pick is between A and C.
    while (!pool.empty()) {
        const int pick = random.Range(0, static_cast<int>(pool.size()));
        out.push_back(std::move(pool[pick]));
        pool.erase(pool.begin() + pick);
    }
    return out;
}

// When it returns false, topicPlay keeps its old value and must not be used as a target.
bool TopicSelection::DrawTopicPlay(bool firstMatchDone, bool isSubSolution, bool fullVersion,
                                   eng::Random& random) {
    const int tiles = RouletteTiles();
    if (tiles == 0) return false;
    if (!firstMatchDone) {
        for (int i = 0; i < tiles; ++i) {
            // The first-match topic is taken as soon as it is found, without the VIP test below.
            if (listTopicsUnlock[i].require_topic == kFirstMatchTopic) {
                topicPlay = i;
                return true;
            }
        }
        plat::Log().warn("topic draw: the first-match topic {} is not open; drawing any topic",
                         kFirstMatchTopic);
    }
    // Redrawing until a fitting topic comes up has the same odds as drawing among the fitting
    // ones, and cannot spin for ever.
    std::vector<int> fitting;
    for (int i = 0; i < tiles; ++i) {
        auto topic = topics_.find(listTopicsUnlock[i].require_topic);
        // A topic missing from the map counts as not VIP and stays in the draw.
        const bool vip = topic != topics_.end() && topic->second.vip == 1;
        if (!(isSubSolution && vip && !fullVersion)) fitting.push_back(i);
    }
    if (fitting.empty()) return false;
    // The draw is over positions in `fitting`, which hold tile indices: if tile 1 of 3 is
    // excluded, `fitting` is 0, 2 and a draw of 1 plays tile 2.
    topicPlay = fitting[random.Range(0, static_cast<int>(fitting.size()))];
    return true;
}

// Tile 0 is the starting point and not a move, so the first step goes to tile 1. The target and
// the number of rounds stay as drawn.
void TopicSelection::StartRoulette() {
    currentRandomTopic = 0;
    countRandomTopic = 0;
    temp = 0.0;
}

// Needs a topicPlay below RouletteTiles(), as otherwise the highlight never meets it and `done`
// stays false.
bool TopicSelection::RandomTopic(double tickSeconds, bool* done) {
    *done = false;
    const int tiles = RouletteTiles();
    // Reports done at once, so that a caller waiting for the end does not wait for ever.
    if (tiles == 0) {
        *done = true;
        return false;
    }
    temp += tickSeconds * speedRandomTask;
    // A small tolerance: five ticks of 0.02 s make one step whatever the rounding.
    if (temp + 1e-9 < kStepSeconds) return false;
    currentRandomTopic += 1;
    if (currentRandomTopic >= tiles) {
        currentRandomTopic = 0;
        countRandomTopic += 1;
    }
    // With 4 tiles, 5 rounds and topicPlay 2, move 20 completes the fifth round on tile 0 and move
    // 22 lands on tile 2. That takes 2.2 s at speed 1.
    if (countRandomTopic >= numberRandomTopic && currentRandomTopic == topicPlay) *done = true;
    // Any excess is dropped, not carried over, so even a long tick moves the highlight by one tile
    // only.
    temp = 0.0;
    return true;
}

std::optional<TileLook> TopicSelection::Look(STATUS_TOPIC status, bool vipTopicOfNonMember,
                                             bool rewardedAvailable) {
    TileLook look;
    switch (status) {
        case STATUS_TOPIC::random_on:
            look.name = true;
            // The highlight passes over a VIP tile of a non-member without drawing its frame.
            look.frame = !vipTopicOfNonMember;
            return look;
        case STATUS_TOPIC::random_off:
        case STATUS_TOPIC::unlock_non_play:
            look.name = true;
            return look;
        case STATUS_TOPIC::locked:
            // Exactly one change button shows on a locked tile, and the VIP one wins over the
            // advert. The name stays hidden.
            if (vipTopicOfNonMember) {
                look.changeVipButton = true;
            } else if (rewardedAvailable) {
                look.changeButton = true;
            } else {
                look.changeDisabledButton = true;
            }
            return look;
        case STATUS_TOPIC::unlock_play:
            look.name = true;
            look.frame = true;
            return look;
        // No look at all, which differs from a look with everything off: the tile keeps its parts
        // as they are instead of hiding them.
        case STATUS_TOPIC::none:
            break;
    }
    return std::nullopt;
}

}  // namespace glim
