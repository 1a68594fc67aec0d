/*
 * Checks how the open, VIP and locked topic lists are built, how a topic is drawn for a match and
 * how the roulette walks to it. World collects topics and tasks, and its In() hands them to
 * GetListTopic as one input. That call comes first, since the draw, the cover list and the
 * roulette work on the lists and the round count it leaves in the selection. DrawTopicPlay then
 * picks an index into the open list, and repeated RandomTopic ticks after StartRoulette end on
 * that index. Tile looks and the shuffle are static and need no such setup.
 */
#include "competition/topic_selection.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

namespace glim {
namespace {

// A small world: topics with their unlock groups, one normal task (or more) per topic.
struct World {
    std::vector<Topic> topics;
    std::vector<TaskGame> tasks;
    std::map<int, Topic> topicData;
    // The last number is the trophy count that opens the group: with 6 trophies groups 1 and 2 are
    // open, while 3 (20) and 4 (40) are still locked.
    std::map<int, LevelTopic> groups{
        {1, {1, "start", 0}}, {2, {2, "mid", 5}}, {3, {3, "late", 20}}, {4, {4, "later", 40}}};
    TopicSelectionInput input;

    // Stores the topic twice, in the list and by id in topicData, and adds one task numbered id *
    // 100, so topic 2 gets task 200. The returned reference points into the vector: use it before
    // the next AddTopic, which may reallocate.
    Topic& AddTopic(int id, int group, int vip = 0, std::vector<std::string> countries = {"ALL"}) {
        Topic t;
        t.id = id;
        t.name = "topic" + std::to_string(id);
        t.image = "uploads/topic/t" + std::to_string(id) + ".png.bytes";
        t.group_level_id = group;
        t.in_local = 1;
        t.vip = vip;
        t.countries = std::move(countries);
        t.locale.en = "Topic " + std::to_string(id);
        topics.push_back(t);
        topicData[id] = t;
        AddTask(id * 100, id);
        return topics.back();
    }
    void AddTask(int id, int topic, int category = 1, int inLocal = 1) {
        TaskGame task;
        task.id = id;
        task.require_topic = topic;
        task.category_id = category;
        task.in_local = inLocal;
        tasks.push_back(task);
    }
    // Refills one shared input and returns a reference to it, so a second call overwrites what the
    // first returned. The pointers lead to this World's own members, so the World must outlive
    // their use.
    const TopicSelectionInput& In(int trophies, bool full = false, bool sub = false,
                                  std::string country = "ALL") {
        input.topics = &topics;
        input.tasks = &tasks;
        input.topicData = &topicData;
        input.groupLevelTopic = &groups;
        input.trophies = trophies;
        input.fullVersion = full;
        input.isSubSolution = sub;
        input.country = std::move(country);
        return input;
    }
};

// Several tasks may carry the same topic; the set folds them into one id. Order is lost, which is
// why the locked list is compared separately as a vector.
std::set<int> TopicsOf(const std::vector<TaskGame>& list) {
    std::set<int> ids;
    for (const auto& t : list) ids.insert(t.require_topic);
    return ids;
}

TEST(TopicSelection, ListsByLevelVipAndMembership) {
    World w;
    w.AddTopic(2, 1);
    w.AddTopic(3, 1);
    w.AddTopic(4, 2);
    w.AddTopic(5, 3);
    w.AddTopic(7, 1, /*vip=*/1);
    w.AddTopic(9, 4);
    struct Case {
        const char* name;
        int trophies;
        bool full, sub;
        std::set<int> unlock, vip;
        std::vector<int> lockInOrder;
    };
    // Topics 4, 5 and 9 need 5, 20 and 40 trophies, so 0 trophies lock all three, 6 open just
    // topic 4 and 45 open them all. Trophies do not move topic 7 out of the VIP list; membership
    // does.
    const Case cases[] = {
        // VIP topics gated: a non-member finds topic 7 among the VIP tiles.
        {"gated non-member", 0, false, true, {2, 3}, {7}, {4, 5, 9}},
        {"gated member", 6, true, true, {2, 3, 4, 7}, {}, {5, 9}},
        // Not gated: the VIP flag means nothing, topic 7 is an ordinary open topic.
        {"not gated", 0, false, false, {2, 3, 7}, {}, {4, 5, 9}},
        {"high level", 45, false, true, {2, 3, 4, 5, 9}, {7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Random random(5);
        TopicSelection s;
        s.GetListTopic(w.In(c.trophies, c.full, c.sub), random);
        EXPECT_EQ(TopicsOf(s.listTopicsUnlock), c.unlock);
        EXPECT_EQ(TopicsOf(s.listTopicVIP), c.vip);
        std::vector<int> lock;
        for (const auto& t : s.listTopicsLock) lock.push_back(t.require_topic);
        EXPECT_EQ(lock, c.lockInOrder);
    }
}

TEST(TopicSelection, TopicsNeverOfferedAndCountryRules) {
    World w;
    w.AddTopic(2, 1);
    // topicData holds its own copy of the topic, so the picture has to be cleared in both places.
    w.AddTopic(3, 1).image.clear();  // no picture: never offered
    w.topicData[3].image.clear();
    w.AddTopic(4, 99);            // group without an unlock level
    w.AddTopic(5, 1, 0, {});      // empty countries list
    w.AddTopic(6, 1, 0, {"JP"});  // one country only
    // ALL next to a country does not open the topic everywhere: the cases below expect topic 8 for
    // VN, but not for ALL or JP.
    w.AddTopic(8, 1, 0, {"VN", "ALL"});
    w.AddTask(201, 2, /*category=*/2);  // event tasks never count
    // Topic 2 still has its built-in task 200, so it stays open under ALL although this task is
    // not built in.
    w.AddTask(202, 2, 1, /*inLocal=*/0);

    struct Case {
        std::string country;
        std::set<int> unlock;
    };
    for (const Case& c : {Case{"ALL", {2}}, Case{"JP", {2, 6}}, Case{"VN", {2, 8}}}) {
        SCOPED_TRACE(c.country);
        eng::Random random(3);
        TopicSelection s;
        s.GetListTopic(w.In(10, false, false, c.country), random);
        EXPECT_EQ(TopicsOf(s.listTopicsUnlock), c.unlock);
        for (const auto& t : s.listTopicsUnlock) {
            EXPECT_EQ(t.category_id, 1);
            // Without a country filter open topics are played from built-in tasks only.
            if (c.country == "ALL") {
                EXPECT_EQ(t.in_local, 1);
            }
        }
    }
}

TEST(TopicSelection, TileCountsAndRouletteRounds) {
    struct Case {
        int unlocked, locked;
        size_t shownUnlocked;
        int rounds;
    };
    // Rounds drop as open tiles grow: 4 tiles give 5 rounds, 5 and 8 give 4, 9 to 12 give 3. With
    // 12 open and 2 locked the open list is cut to 10 so that both locked tiles fit into twelve,
    // whereas 11 open and 1 locked already make twelve.
    const Case cases[] = {
        {4, 0, 4, 5},   {5, 0, 5, 4},   {8, 3, 8, 4},
        {9, 0, 9, 3},   {12, 0, 12, 3}, {14, 0, 12, 3},  // cut to twelve
        {12, 2, 10, 3},                                  // room left for the locked tiles
        {11, 1, 11, 3},                                  // one locked topic is not enough to cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " open, " << c.locked << " locked");
        World w;
        for (int i = 0; i < c.unlocked; ++i) w.AddTopic(10 + i, 1);
        // Group 3 needs 20 trophies, so these stay locked at 0. Ids from 50 up cannot collide with
        // the open ones, which reach 23 at most.
        for (int i = 0; i < c.locked; ++i) w.AddTopic(50 + i, 3);
        eng::Random random(11);
        TopicSelection s;
        s.GetListTopic(w.In(0), random);
        EXPECT_EQ(s.listTopicsUnlock.size(), c.shownUnlocked);
        EXPECT_EQ(s.numberRandomTopic, c.rounds);
        s.GetCoverListTopic();
        EXPECT_EQ(s.listTopicsShow.size(),
                  std::min<size_t>(12, c.shownUnlocked + static_cast<size_t>(c.locked)));
    }
}

TEST(TopicSelection, DrawFirstMatchTopicOrRandomFittingOne) {
    World w;
    w.AddTopic(2, 1);
    w.AddTopic(3, 1);
    w.AddTopic(4, 1);
    w.AddTopic(7, 1, 1);
    eng::Random random(21);
    TopicSelection s;
    // Built for a member, so VIP topic 7 joins the open list and the non-member draws below have
    // something to skip.
    s.GetListTopic(w.In(0, /*full=*/true, /*sub=*/true), random);
    ASSERT_EQ(s.listTopicsUnlock.size(), 4u);

    // Before the first finished match the first-match topic is drawn every time.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(s.DrawTopicPlay(false, true, true, random));
        EXPECT_EQ(s.listTopicsUnlock[s.topicPlay].require_topic, 2);
    }
    // Afterwards any topic; a VIP topic never for a non-member while VIP topics are gated.
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(s.DrawTopicPlay(true, true, /*fullVersion=*/false, random));
        drawn.insert(s.listTopicsUnlock[s.topicPlay].require_topic);
    }
    // If the three were drawn evenly, 200 draws would miss a given one with chance (2/3)^200, so a
    // topic absent here points to the draw and not to bad luck.
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));

    // No first-match topic: any open topic instead of no match at all.
    World other;
    other.AddTopic(3, 1);
    // The same selection is filled again. Lists from the first world must be gone, or topic 2
    // would still be there to draw.
    s.GetListTopic(other.In(0), random);
    ASSERT_TRUE(s.DrawTopicPlay(false, false, false, random));
    EXPECT_EQ(s.listTopicsUnlock[s.topicPlay].require_topic, 3);

    // Nothing open: the draw says so.
    World closed;
    closed.AddTopic(5, 3);
    s.GetListTopic(closed.In(0), random);
    EXPECT_FALSE(s.DrawTopicPlay(true, false, false, random));
    bool done = false;
    EXPECT_FALSE(s.RandomTopic(0.02, &done));
    EXPECT_TRUE(done);  // a roulette over no tiles ends at once
}

TEST(TopicSelection, RouletteMakesItsRoundsAndStopsOnTheDrawnTile) {
    struct Case {
        int tiles, topicPlay;
    };
    for (const Case& c : {Case{4, 2}, Case{4, 0}, Case{1, 0}, Case{9, 8}, Case{12, 5}}) {
        SCOPED_TRACE(testing::Message() << c.tiles << " tiles, play " << c.topicPlay);
        World w;
        for (int i = 0; i < c.tiles; ++i) w.AddTopic(10 + i, 1);
        eng::Random random(2);
        TopicSelection s;
        s.GetListTopic(w.In(0), random);
        // Set by hand in place of a draw, so the stopping tile is known. GetListTopic has already
        // set the round count from the number of tiles.
        s.topicPlay = c.topicPlay;
        s.StartRoulette();
        int ticks = 0, moves = 0;
        bool done = false;
        // The cap turns a roulette that does not stop into a failed check on done instead of a
        // hanging test.
        while (!done && ticks < 100000) {
            ++ticks;
            if (s.RandomTopic(0.02, &done)) ++moves;
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(s.currentRandomTopic, c.topicPlay);
        EXPECT_EQ(s.countRandomTopic, s.numberRandomTopic);
        // One step per 0.1 s of fixed ticks; full rounds, then on to the drawn tile.
        EXPECT_EQ(ticks, moves * 5);
        // With 4 tiles and 5 rounds, stopping on tile 2 takes 5 * 4 + 2 = 22 moves, or 110 ticks
        // of 0.02 s. With 12 tiles and 3 rounds, tile 5 takes 41 moves.
        const int expected = c.topicPlay == 0 ? s.numberRandomTopic * c.tiles
                                              : (s.numberRandomTopic * c.tiles) + c.topicPlay;
        EXPECT_EQ(moves, expected);
    }
}

TEST(TopicSelection, TileLooks) {
    struct Case {
        STATUS_TOPIC status;
        bool vipOfNonMember, rewarded;
        std::optional<TileLook> look;
    };
    const auto L = [](bool name, bool frame, bool change, bool disabled, bool vip) {
        return std::optional<TileLook>(TileLook{name, frame, change, disabled, vip});
    };
    // A locked tile shows one button: VIP for a non-member's VIP topic even if rewarded is set,
    // otherwise change when rewarded is set and disabled when it is not. The VIP flag takes the
    // frame from random_on but not from unlock_play.
    const Case cases[] = {
        {STATUS_TOPIC::random_on, false, false, L(true, true, false, false, false)},
        {STATUS_TOPIC::random_on, true, false, L(true, false, false, false, false)},
        {STATUS_TOPIC::random_off, false, true, L(true, false, false, false, false)},
        {STATUS_TOPIC::unlock_non_play, false, true, L(true, false, false, false, false)},
        {STATUS_TOPIC::unlock_play, true, true, L(true, true, false, false, false)},
        {STATUS_TOPIC::locked, true, true, L(false, false, false, false, true)},
        {STATUS_TOPIC::locked, false, true, L(false, false, true, false, false)},
        {STATUS_TOPIC::locked, false, false, L(false, false, false, true, false)},
        {STATUS_TOPIC::none, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        const auto look = TopicSelection::Look(c.status, c.vipOfNonMember, c.rewarded);
        // Fatal on purpose: a mismatch ends the test before an empty optional could be read.
        ASSERT_EQ(look.has_value(), c.look.has_value());
        if (!look) continue;
        EXPECT_EQ(look->name, c.look->name);
        EXPECT_EQ(look->frame, c.look->frame);
        EXPECT_EQ(look->changeButton, c.look->changeButton);
        EXPECT_EQ(look->changeDisabledButton, c.look->changeDisabledButton);
        EXPECT_EQ(look->changeVipButton, c.look->changeVipButton);
    }
}

TEST(TopicSelection, ShuffleKeepsEveryTaskOnce) {
    std::vector<TaskGame> tasks(30);
    for (int i = 0; i < 30; ++i) tasks[i].id = i;
    eng::Random random(9);
    const auto shuffled = TopicSelection::ShufferArray(tasks, random);
    std::multiset<int> ids;
    for (const auto& t : shuffled) ids.insert(t.id);
    EXPECT_EQ(ids.size(), 30u);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 30u);
    bool moved = false;
    // One task out of place is enough. A correct shuffle could keep the order with chance 1 in
    // 30!, which is negligible.
    for (int i = 0; i < 30; ++i) moved |= shuffled[i].id != i;
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace glim
