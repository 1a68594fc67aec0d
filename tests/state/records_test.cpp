/*
 * Checks how JSON text becomes game records through ParseJson and how ToJsonText writes them back.
 * A readable JSON object fills the record from scratch, with missing or unfit values left at their
 * defaults, and the call succeeds. Any text in the failure table makes the call return false and
 * leaves the record untouched. The Wrap functions work on text before parsing: they put a bare
 * array under the key its record expects.
 */
#include "state/records/records.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"

namespace glim {
namespace {

TEST(Records, AbsentKeysReadAsZeroFalseOrEmpty) {
    Item item;
    item.price = 99;  // a reused record starts again from zero
    ASSERT_TRUE(ParseJson(R"({"id": 7})", item, "item"));
    Item expected;
    // The whole record is compared, so the old price of 99 or any other leftover would fail the
    // test, not just a wrong id.
    expected.id = 7;
    EXPECT_EQ(item, expected);

    EventUserModel row;
    ASSERT_TRUE(ParseJson("{}", row, "row"));
    EXPECT_FALSE(row.isPlayer);
    EXPECT_TRUE(row.scores.empty());
    EXPECT_TRUE(row.name.empty());
}

TEST(Records, UnknownKeysAreIgnored) {
    Topic topic;
    // Keys are matched by exact case: "Id" is just another unknown key, so id stays 3 and does not
    // become 9. The same holds inside nested records, where "fr" is dropped.
    ASSERT_TRUE(ParseJson(
        R"({"id": 3, "Id": 9, "colour": "red", "locale": {"en": "Beach", "fr": "Plage"}})", topic,
        "topic"));
    EXPECT_EQ(topic.id, 3);
    EXPECT_EQ(topic.locale.en, "Beach");
    EXPECT_TRUE(topic.locale.vi.empty());
}

// A value of the wrong kind reads as if the key were absent; lists keep their positions.
TEST(Records, WrongKindsReadAsAbsent) {
    struct Case {
        const char* json;
        Item expected;
    };
    Item scores;
    // The bare 3 in the middle is no object, so it becomes a default entry rather than being
    // skipped, and id 2 stays at index 2. The score "x" reads as 0 without losing its id.
    scores.styles = {ItemPoint{1, 0.0f}, ItemPoint{}, ItemPoint{2, 4.5f}};
    Item models;
    models.models = {1, 0, 3};
    Item truncated;
    // Fractions are cut, not rounded: 12.9 gives 12. A whole number is accepted for a float field.
    truncated.price = 12;
    truncated.pos_x = 3.0f;
    Item clamped;
    // Numbers outside the int range stop at its ends: 1e30 gives the largest int, -99999999999 the
    // smallest.
    clamped.price = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int expression.
    clamped.level_unlock = -2147483647 - 1;
    const Case cases[] = {
        {R"({"id": "7", "price": true, "image": 5, "vip": null})", Item{}},
        {R"({"styles": "none", "models": {"a": 1}})", Item{}},
        {R"({"styles": [{"id": 1, "score": "x"}, 3, {"id": 2, "score": 4.5}]})", scores},
        {R"({"models": [1, "2", 3]})", models},
        {R"({"price": 12.9, "pos_x": 3})", truncated},
        {R"({"price": 1e30, "level_unlock": -99999999999})", clamped},
    };
    for (const auto& c : cases) {
        Item item;
        ASSERT_TRUE(ParseJson(c.json, item, "item")) << c.json;
        EXPECT_EQ(item, c.expected) << c.json;
    }
    // The name here is an object of texts per language, so a plain text is the wrong kind and
    // reads as empty, while the id beside it is still read.
    TaskData tasks;
    ASSERT_TRUE(ParseJson(R"({"version": 2, "tasks": [{"name": "x", "id": 4}]})", tasks, "tasks"));
    ASSERT_EQ(tasks.tasks.size(), 1u);
    EXPECT_EQ(tasks.tasks[0].id, 4);
    EXPECT_TRUE(tasks.tasks[0].name.en.empty());
}

TEST(Records, BareArraysAreWrappedUnderTheirKey) {
    GroupLevelTask empty;
    // ParseJson refuses an array at the top level, so the text has to be wrapped into an object
    // first.
    ASSERT_TRUE(ParseJson(WrapGroupLevelTask("[]"), empty, "group_level_task"));
    EXPECT_TRUE(empty.groupLevelTask.empty());

    GroupLevelTask rows;
    ASSERT_TRUE(ParseJson(WrapGroupLevelTask(R"([{"id": 4, "from": 10, "to": 19}])"), rows,
                          "group_level_task"));
    ASSERT_EQ(rows.groupLevelTask.size(), 1u);
    EXPECT_EQ(rows.groupLevelTask[0], (LevelTask{4, 10, 19, 0, 0, 0.0f, 0, 0}));

    GroupLevelTopic topics;
    ASSERT_TRUE(ParseJson(WrapGroupLevelTopic(R"([{"id": 1, "name": "a", "level": 5}])"), topics,
                          "group_level_topic"));
    // at() throws on an empty list, so a lost row fails the test instead of reading past the end.
    EXPECT_EQ(topics.groupLevelTopics.at(0).level, 5);

    GroupTypeLevelData types;
    ASSERT_TRUE(ParseJson(WrapGroupTypeLevelData(R"([{"id": 2, "level": 30}])"), types,
                          "group_type_level_data"));
    EXPECT_EQ(types.groupLevelType.at(0).level, 30);

    ModelData models;
    ASSERT_TRUE(ParseJson(WrapModelData(R"([{"id": 1, "default_items": [{"type_id": 41}]}])"),
                          models, "models"));
    EXPECT_EQ(models.models.at(0).default_items.at(0).type_id, 41);

    // A value that is already an object does not fit the wrapper: the list stays empty.
    GroupLevelTask wrapped;
    // The parse still succeeds: the inner value is an object where a list is expected, which
    // counts as absent.
    ASSERT_TRUE(ParseJson(WrapGroupLevelTask(R"({"groupLevelTask": [{"id": 1}]})"), wrapped,
                          "group_level_task"));
    EXPECT_TRUE(wrapped.groupLevelTask.empty());
}

TEST(Records, UnreadableDocumentKeepsThePreviousValueAndLogsOneLine) {
    // Some of these are valid JSON, such as 42 or null, but not objects. The texts with version 3
    // and version 1 go wrong only after a usable value, and version must still be 5 afterwards, so
    // nothing is written until the whole text has been accepted.
    const char* texts[] = {"",   "   ",      "{",    R"({"version": 3,})",        "[1, 2]",
                           "42", "\"text\"", "null", "{\"version\": 1} trailing", "\xff\xfe"};
    for (const char* text : texts) {
        TopicData data;
        data.version = 5;
        data.topics.push_back(Topic{.id = 1, .name = "kept"});
        const TopicData before = data;
        // A new capture for each text, so the counts below belong to a single call.
        plat::LogCapture capture;
        EXPECT_FALSE(ParseJson(text, data, "topics.json")) << text;
        EXPECT_EQ(data, before) << text;
        EXPECT_EQ(capture.Count("Cannot read topics.json"), 1u) << text;
        EXPECT_EQ(capture.Lines().size(), 1u) << text;
    }
}

TEST(Records, RichRecordSurvivesARoundTrip) {
    PackageDetail detail;
    detail.starter_pack =
        StarterPack{{ItemReward{2650, "CASUAL", "A dress"}}, 500, 20, 9.99, 4.99, 48};
    detail.soft_data = {ShopData{1, "Pile", 1000, 0.99, "Best"},
                        ShopData{2, "Bag", 5000, 3.99, ""}};
    detail.free_data = {ShopData{3, "GEM", 5, 0.0, "Free"}};
    detail.premium_access = PremiumAccess{"Subscribe",
                                          "week",
                                          "big",
                                          Package{"lumetra.week", "$1.99"},
                                          Package{"lumetra.month", "$4.99"},
                                          Package{"lumetra.year", "$29.99"}};
    PackageDetail back;
    ASSERT_TRUE(ParseJson(ToJsonText(detail), back, "package_detail"));
    // Equality is exact, so prices such as 9.99 must come back as the same value.
    EXPECT_EQ(back, detail);

    EventModel event;
    event.event_id = 12;
    event.name = "Gala";
    event.countries = {"ALL"};
    event.bg_color = "#FFAA00";
    event.start_date = 1700000000;
    event.rewards = {RewardsEventModel{1, 1, 500, 50}, RewardsEventModel{2, 10, 200, 10}};
    EventModel eventBack;
    ASSERT_TRUE(ParseJson(ToJsonText(event), eventBack, "event"));
    EXPECT_EQ(eventBack, event);

    // A text cut in the middle of a character still writes a readable document.
    EventUserModel cut{"Zo\xc3", "Layer-1", {250}, false};
    EventUserModel cutBack;
    ASSERT_TRUE(ParseJson(ToJsonText(cut), cutBack, "row"));
    // The lone byte c3 begins a two-byte UTF-8 character. Writing replaces it with U+FFFD, whose
    // bytes are ef bf bd.
    EXPECT_EQ(cutBack.name, "Zo\xef\xbf\xbd");
    EXPECT_EQ(cutBack.scores, cut.scores);

    // Keys are written under the field names, so other readers of the document find them.
    auto doc = nlohmann::json::parse(ToJsonText(event));
    EXPECT_EQ(doc.at("rewards").at(1).at("reward_ticket"), 10);
    // Never set above, yet present: fields at their default are written too.
    EXPECT_EQ(doc.at("unlock_by_gem"), 0);
}

}  // namespace
}  // namespace glim
