#pragma once
// The rules of the topic draw before a normal match: one task per topic sorted into the
// unlocked, VIP and level-locked lists, the tiles they fill, the drawn topic, the roulette that
// runs around the unlocked tiles on the fixed tick, and the topic changes afterwards. The
// opponent-search panel shows what this decides.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "state/records/level_task.h"
#include "state/records/task_game.h"
#include "state/records/topic.h"

namespace eng {
class Random;
}
namespace plat {
class Preferences;
}

namespace glim {

// State of a topic tile.
enum class STATUS_TOPIC {
    none = 0,
    random_on = 1,        // highlighted by the roulette, and the drawn tile
    random_off = 2,       // not highlighted
    locked = 3,           // open topic not played: changeable to by advert or by VIP
    unlock_play = 4,      // the tile played after a change
    unlock_non_play = 5,  // a tile changed to earlier and left: selectable again freely
};

// What the draw reads from the content and the player.
struct TopicSelectionInput {
    const std::vector<Topic>* topics = nullptr;       // the ordered topic list
    const std::vector<TaskGame>* tasks = nullptr;     // every task
    const std::map<int, Topic>* topicData = nullptr;  // topic id -> topic
    const std::map<int, LevelTopic>* groupLevelTopic = nullptr;
    std::string country = "ALL";
    bool isSubSolution = false;
    int trophies = 0;          // "WIN_COUNTED"
    bool fullVersion = false;  // "FULL_VERSION"

    // The content and the player's state as the game holds them now.
    static TopicSelectionInput FromGame(const plat::Preferences* prefs);
};

// What a tile shows for a status.
struct TileLook {
    bool name = false;
    bool frame = false;
    bool changeButton = false;
    bool changeDisabledButton = false;
    bool changeVipButton = false;
};

class TopicSelection {
  public:
    static constexpr int kTiles = 12;
    // Tick of the flicker and the roulette, in seconds.
    static constexpr double kStepSeconds = 0.1;
    // The first match is always played on this topic.
    static constexpr int kFirstMatchTopic = 2;

    float speedRandomTask = 1.0f;
    std::vector<TaskGame> listTopicsUnlock;
    std::vector<TaskGame> listTopicVIP;
    std::vector<TaskGame> listTopicsLock;
    std::vector<TaskGame> listTopicsShow;
    int numberRandomTopic = 4;
    int topicPlay = 0;
    int indexTopicChange = 0;
    int currentRandomTopic = 0;
    int countRandomTopic = 0;
    double temp = 0.0;

    // Builds the three lists from the content as it is now (the lists are rebuilt each time the
    // panel opens, so content that arrived late is used).
    void GetListTopic(const TopicSelectionInput& input, eng::Random& random);
    // The tasks behind the tiles: unlocked, VIP, locked, twelve at most.
    void GetCoverListTopic();
    // True when the tile at `index` holds an unlocked task.
    bool IsUnlockedTile(int index) const;
    // The unlock level of a task's topic group (0 when the group is unknown).
    int LevelUnlock(const TaskGame& task) const;

    // Picks `topicPlay` among the unlocked tasks: the first-match topic before the first
    // finished match (any unlocked topic when it is missing), otherwise uniformly at random,
    // skipping VIP topics for a non-member when VIP topics are gated. False when there is no
    // unlocked task to play.
    bool DrawTopicPlay(bool firstMatchDone, bool isSubSolution, bool fullVersion,
                       eng::Random& random);

    // Starts the roulette from the first tile.
    void StartRoulette();
    // One fixed tick of the roulette. Returns true on the ticks where the highlight moved;
    // `done` turns true on the move that lands on `topicPlay` after the full rounds.
    bool RandomTopic(double tickSeconds, bool* done);
    // The number of unlocked tiles the roulette runs over.
    int RouletteTiles() const;

    // ShufferArray: the elements in uniformly random order.
    static std::vector<TaskGame> ShufferArray(const std::vector<TaskGame>& list,
                                              eng::Random& random);
    // Ascending by the unlock level of the task's topic group.
    bool SortByLevelUnlock(const TaskGame& task1, const TaskGame& task2) const;

    // What a tile shows for `status`; nullopt for a status that changes nothing.
    static std::optional<TileLook> Look(STATUS_TOPIC status, bool vipTopicOfNonMember,
                                        bool rewardedAvailable);

  private:
    std::map<int, Topic> topics_;       // by id, as read at the last GetListTopic
    std::map<int, LevelTopic> groups_;  // group id -> unlock level
};

}  // namespace glim
