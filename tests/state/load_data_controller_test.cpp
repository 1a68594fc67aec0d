/*
 * Drives LoadDataController from start-up to a priced match. Start picks the newer of the cached
 * and built-in topics.json and tasks.json, asks the server when the change log names a later
 * version, fills the topic list of RemoteConfigController and its own lookups, and keeps the start
 * button off meanwhile. A match then goes from task to topic to catalogue to price rules. Fake
 * answers arrive when a test calls Poll, so waiting work can be replaced or outlived in between.
 * The last two tests use the real curl client instead, one of them against a server on loopback.
 */
#include "state/load_data_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game_server.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/desktop_files.h"
#include "platform/log.h"
#include "state/hooks.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"
#include "state_test_support.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// The name serves as a marker of origin: a test passes "cached", "builtin" or "server" and later
// reads which copy won. Topic 1 carries factor type 5 with factor 2.
std::string TopicList(int version, const std::string& name) {
    return R"({"version":)" + std::to_string(version) + R"(,"topics":[{"id":1,"name":")" + name +
           R"(","factor_types":[{"id":5,"factor":2}]}]})";
}
// Its one task is a normal one for topic 1, so it survives start-up only if topic_1.json is built
// in with some content.
std::string TaskList(int version, const std::string& title) {
    return R"({"version":)" + std::to_string(version) +
           R"(,"tasks":[{"id":1,"require_topic":1,"category_id":1,"name":{"en":")" + title +
           R"("}}],"types":[{"id":5,"name":"Accessory"}]})";
}
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct StartButtonProbe : IStartButton {
    void SetInteractable(bool on) override { states.push_back(on); }
    std::vector<bool> states;
};

// The loader built here is the first and so the live one; further loaders made in a test act as
// copies. The constructor body runs after all members exist, so the button's address can be handed
// over there. Hooks are global and are emptied at the end, or the discount hook set by PriceRules
// would reach the next test.
struct LoaderTest : ::testing::Test {
    LoaderTest() { loader.startButton = &button; }
    ~LoaderTest() override { Hooks::Get() = Hooks{}; }
    test::FakeServices fake;
    RemoteConfigController remote{fake.services};
    LoadDataController loader{fake.services};
    StartButtonProbe button;
};

// At equal versions topics.json comes from the built-in copy and tasks.json from the cache;
// otherwise the higher version wins, and a missing copy loses to the one that exists.
TEST(LoaderVersions, NewestCopyWinsTiesDifferPerFile) {
    struct Case {
        const char* name;
        std::optional<int> cachedTopics, builtinTopics, cachedTasks, builtinTasks;
        const char* topicsFrom;
        const char* tasksFrom;
    };
    const Case cases[] = {
        {"equal versions", 5, 5, 5, 5, "builtin", "cached"},
        {"cache newer", 6, 5, 6, 5, "cached", "cached"},
        {"built-in newer", 5, 6, 5, 6, "builtin", "builtin"},
        {"no cache", std::nullopt, 1, std::nullopt, 1, "builtin", "builtin"},
        {"no built-in", 1, std::nullopt, 1, std::nullopt, "cached", "cached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeServices f;
        RemoteConfigController rc(f.services);
        rc.changeLogData.clear();
        LoadDataController loader(f.services);
        const auto put = [&](std::optional<int> v, bool cached, const std::string& file,
                             const std::string& text) {
            if (!v) return;
            if (cached) {
                f.files.data[file] = plat::Bytes(text.begin(), text.end());
            } else {
                f.files.AddBuiltin(file, text);
            }
        };
        put(c.cachedTopics, true, "topics.json", TopicList(*c.cachedTopics, "cached"));
        put(c.builtinTopics, false, "topics.json",
            TopicList(c.builtinTopics.value_or(0), "builtin"));
        put(c.cachedTasks, true, "tasks.json", TaskList(c.cachedTasks.value_or(0), "cached"));
        put(c.builtinTasks, false, "tasks.json", TaskList(c.builtinTasks.value_or(0), "builtin"));
        // Without this catalogue the task of topic 1 would be removed and the task list would be
        // empty.
        f.files.AddBuiltin("topic_1.json", R"({"version":1})");
        loader.Start();
        ASSERT_EQ(rc.topicData.topics.size(), 1u);
        EXPECT_EQ(rc.topicData.topics[0].name, c.topicsFrom);
        ASSERT_EQ(loader.taskData.tasks.size(), 1u);
        EXPECT_EQ(loader.taskData.tasks[0].name.en, c.tasksFrom);
        EXPECT_EQ(loader.topicData.at(1).name, c.topicsFrom);
        EXPECT_EQ(loader.typeData.at(5).name, "Accessory");
        EXPECT_TRUE(test::Urls(f.http).empty());  // no change-log entry: local copies are current
    }
}

TEST_F(LoaderTest, TasksOfANormalTopicWithoutBuiltInCatalogueAreRemoved) {
    fake.files.AddBuiltin("topics.json", TopicList(1, "t"));
    // Removal goes by topic. Topic 2 has normal task 2 and no catalogue, so its event task 3 goes
    // with it. Topic 3 has a file, but an empty one counts as missing, so task 4 goes too.
    fake.files.AddBuiltin("tasks.json", R"({"version":1,"tasks":[
        {"id":1,"require_topic":1,"category_id":1},
        {"id":2,"require_topic":2,"category_id":1},
        {"id":3,"require_topic":2,"category_id":4},
        {"id":4,"require_topic":3,"category_id":1},
        {"id":5,"require_topic":7,"category_id":4}]})");
    fake.files.AddBuiltin("topic_1.json", R"({"version":1})");
    fake.files.AddBuiltin("topic_3.json", "");  // present but empty
    loader.Start();
    std::vector<int> kept;
    for (const auto& t : loader.taskData.tasks) kept.push_back(t.id);
    // Topic 7 has only an event task: its catalogue comes from the server, so it stays.
    EXPECT_EQ(kept, (std::vector<int>{1, 5}));
    EXPECT_EQ(button.states, (std::vector<bool>{false, true}));
}

TEST_F(LoaderTest, LaterCopyRepeatsTheLoadOnTheLiveLoaderWithItsButton) {
    fake.files.AddBuiltin("topics.json", TopicList(1, "first"));
    loader.Start();
    fake.files.AddBuiltin("topics.json", TopicList(2, "second"));
    // Built while the fixture's loader is alive, so its Start hands the work and the new button to
    // that loader.
    LoadDataController copy(fake.services);
    StartButtonProbe newMenu;
    copy.startButton = &newMenu;
    copy.Start();
    EXPECT_EQ(LoadDataController::instance, &loader);
    EXPECT_EQ(remote.topicData.topics.at(0).name, "second");
    EXPECT_EQ(newMenu.states, (std::vector<bool>{false, true}));
    EXPECT_EQ(button.states.size(), 2u);  // the old menu's button is left alone
}

TEST_F(LoaderTest, NewStartDropsOnlyTheWaitingStartUpLoad) {
    // Version 9 here against 1 built in makes Start wait for a download.
    remote.changeLogData = {{"topics.json", DataVersion{"topics.json", 9}}};
    fake.files.AddBuiltin("topics.json", TopicList(1, "builtin"));
    fake.http.SetText("http://game.test/export/topics.json", TopicList(9, "server"));
    fake.http.SetText("http://pics.test/uploads/item/top.png", "bytes");
    std::optional<plat::Bytes> picture;  // asked for by a controller that outlives the menu
    // The name ends in .bytes but the address asked for does not: top.png.bytes is fetched as
    // top.png.
    loader.LoadByteOnServer("uploads/item/top.png.bytes", [&](auto b) { picture = std::move(b); });
    int loads = 0;
    loader.Start([&] { ++loads; });  // waits for the server
    // The first callback is dropped with its load, so loads ends at 1; the picture request is not
    // part of a load and is still answered.
    loader.Start([&] { ++loads; });  // the menu came back: replaces the waiting load
    fake.http.Poll();
    EXPECT_TRUE(picture);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(remote.topicData.topics.at(0).name, "server");
}

TEST_F(LoaderTest, ButtonOfAMenuThatWentAwayIsNeverCalled) {
    remote.changeLogData = {{"topics.json", DataVersion{"topics.json", 9}}};
    fake.files.AddBuiltin("topics.json", TopicList(1, "t"));
    auto newMenu = std::make_unique<StartButtonProbe>();
    {
        LoadDataController copy(fake.services);
        copy.startButton = newMenu.get();
        copy.Start();  // waits for the server
        EXPECT_EQ(newMenu->states, (std::vector<bool>{false}));
    }  // the menu scene goes, with its loader copy and its button
    // By now the live loader must have dropped the pointer it got through the copy, or the answer
    // in Poll would switch a button that no longer exists.
    newMenu.reset();
    fake.http.Poll();  // the server's answer (a failure) ends the load on the live loader
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(loader.startButton, nullptr);
}

TEST_F(LoaderTest, PriceRules) {
    struct Case {
        const char* name;
        int type, price;
        const char* unit;
        float softRatio, hardRatio;
        int freePrice;
        std::optional<float> sale;  // active discount ratio
        int expected;
    };
    // The rules run in a fixed order: ratio for the unit, then free price, then sale-off, with
    // fractions cut off. For "all rules", 100 * 0.75 = 75, which is not free, and 75 * 0.3 = 22.5
    // gives 22. In the row that goes down to zero, 1 * 0.5 is cut to 0 and then becomes 50.
    // Results stay between 0 and INT_MAX: 75 * -2 counts as 0, and 75 * 1e30 would not fit an int.
    const Case cases[] = {
        {"soft ratio, truncated", 12, 75, "1", 1.5f, 1, 0, {}, 112},
        {"hard ratio, truncated", 12, 25, "2", 1, 0.5f, 0, {}, 12},
        {"soft ratio leaves hard prices", 12, 25, "2", 2, 1, 0, {}, 25},
        {"hard ratio leaves soft prices", 12, 25, "1", 1, 3, 0, {}, 25},
        {"free item gets the free price", 12, 0, "1", 1, 1, 50, {}, 50},
        {"free skin stays free", 41, 0, "1", 1, 1, 50, {}, 0},
        {"ratio down to zero, then free price", 12, 1, "1", 0.5f, 1, 50, {}, 50},
        {"sale-off, truncated", 12, 75, "1", 1, 1, 0, 0.5f, 37},
        {"no sale-off on type 6", 6, 75, "1", 1, 1, 0, 0.5f, 75},
        {"free price then sale-off", 12, 0, "2", 1, 1, 50, 0.5f, 25},
        {"all rules", 12, 100, "1", 0.75f, 1, 50, 0.3f, 22},
        {"huge ratio held at the largest price", 12, 75, "1", 1e30f, 1, 0, {}, INT_MAX},
        {"negative ratio makes it free, then the free price", 12, 75, "1", -2, 1, 50, {}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        remote.item_soft_price_ratio = c.softRatio;
        remote.item_hard_price_ratio = c.hardRatio;
        remote.change_free_item_price = c.freePrice;
        remote.saleOff = SaleOff{};
        remote.saleOff->discount_ratio = c.sale.value_or(1.0f);
        const bool discount = c.sale.has_value();
        // The flag is captured by value because the hook stays installed after this pass has
        // ended.
        Hooks::Get().refreshSaleoffDiscount = [discount] { return discount; };
        Item item;
        item.price = c.price;
        item.price_unit = c.unit;
        // Prices are changed in place, so each row needs a new item; otherwise the ratios of
        // earlier rows would pile up.
        loader.itemData.types = {ItemType{c.type, {item}}};
        loader.SetPriceItemRate();
        EXPECT_EQ(loader.itemData.types[0].items[0].price, c.expected);
    }
}

TEST_F(LoaderTest, CatalogueSourcesForNormalAndEventMatches) {
    remote.item_soft_price_ratio = 2;
    const std::string catalogue =
        R"({"version":3,"types":[{"type":12,"items":[{"id":9,"price":10,"price_unit":"1"}]}]})";
    fake.files.AddBuiltin("topic_1.json", catalogue);
    fake.files.data["topic_1.json"] = plat::Bytes{'{', '}'};  // a cache normal matches ignore
    fake.files.AddBuiltin("topics.json", TopicList(1, "gala"));
    loader.Start();
    loader.task.require_topic = 1;
    // Each match starts from the catalogue as read: the rules apply once, and what a match did
    // to its copy (an item bought: price 0) does not reach the next match.
    for (int round = 0; round < 2; ++round) {
        loader.SetTopicByTask();
        ASSERT_EQ(loader.itemData.types.size(), 1u);
        // 10 * 2 = 20; rules applied again to the same copy would give 40.
        EXPECT_EQ(loader.itemData.types[0].items[0].price, 20);
        loader.itemData.types[0].items[0].price = 0;
    }
    EXPECT_EQ(loader.topic.name, "gala");
    EXPECT_EQ(loader.topicsFactorTypes.at(5).factor, 2.0f);

    // Event match: not cached, so downloaded, cached and priced.
    fake.files.data.erase("topic_1.json");
    fake.http.SetText("http://game.test/export/topic_1.json", catalogue);
    // Event mode changes the source: the built-in topic_1.json is still there but is passed over
    // for the server's.
    loader.isEventMode = true;
    bool ready = false;
    loader.GetTopicData("topic_1.json", [&] { ready = true; });
    fake.http.Poll();
    EXPECT_TRUE(ready);
    EXPECT_EQ(loader.itemData.types[0].items[0].price, 20);
    EXPECT_EQ(fake.files.data.count("topic_1.json"), 1u);

    // A broken download is neither cached nor priced again on top of the last catalogue.
    fake.http.SetText("http://game.test/export/topic_2.json", "<html>");
    loader.GetTopicData("topic_2.json");
    fake.http.Poll();
    EXPECT_EQ(fake.files.data.count("topic_2.json"), 0u);
    EXPECT_EQ(loader.itemData.types[0].items[0].price, 20);
}

TEST_F(LoaderTest, EventWithoutAnEventTaskIsRefusedBeforeTheDraw) {
    loader.taskData = TaskData{};
    // Topic 7 has a normal task only, while topic 8 has two event tasks in categories 3 and 5, so
    // the first event is refused and the second draws between ids 2 and 3.
    loader.taskData.tasks = {TaskGame{}, TaskGame{}, TaskGame{}};
    loader.taskData.tasks[0].id = 1, loader.taskData.tasks[0].require_topic = 7;
    loader.taskData.tasks[0].category_id = 1;  // a normal task does not count
    loader.taskData.tasks[1].id = 2, loader.taskData.tasks[1].require_topic = 8;
    loader.taskData.tasks[1].category_id = 3;
    loader.taskData.tasks[2].id = 3, loader.taskData.tasks[2].require_topic = 8;
    loader.taskData.tasks[2].category_id = 5;
    EventModel event;
    event.event_id = 40;
    event.topic_id = 7;
    plat::LogCapture capture;
    EXPECT_FALSE(loader.StartEventGame(event));
    EXPECT_FALSE(loader.isEventMode);
    EXPECT_EQ(capture.Count("Event 40"), 1u);

    event.topic_id = 8;
    std::set<int> drawn;
    // The draw varies from call to call. If both tasks are equally likely, 20 draws miss one of
    // them about once in 524288 runs (2 / 2^20).
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(loader.StartEventGame(event));
        drawn.insert(loader.task.id);
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 3}));
    EXPECT_TRUE(loader.isEventMode);
    EXPECT_EQ(loader.currentEvent.event_id, 40);

    // A downloaded catalogue is ready at once; by then the event's topic is set up too.
    loader.topicData[8] = Topic{};
    loader.topicData[8].id = 8;
    loader.topicData[8].factor_types = {Filter{3, 1.5f}};
    // With the catalogue cached, the callback runs inside StartEventGame, with no Poll. It reads
    // the topic at that moment, so the topic has to be set up before the catalogue is asked for.
    fake.files.data["topic_8.json"] = plat::Bytes{'{', '}'};
    int readyTopic = -1;
    ASSERT_TRUE(loader.StartEventGame(event, [&] { readyTopic = loader.topic.id; }));
    EXPECT_EQ(readyTopic, 8);
    EXPECT_EQ(loader.topicsFactorTypes.count(3), 1u);
}

// The answer is 2 with no local copy, 1 when the local version is behind the change log and 0 when
// it is equal: 2 against 3 gives 1, 3 against 3 gives 0. The callback runs before the call
// returns.
TEST_F(LoaderTest, UpdateCheckOfADownloadedTopic) {
    remote.changeLogData["topic_4.json"] = DataVersion{"topic_4.json", 3};
    int answer = -1;
    loader.CheckAvailableUpdate(4, [&](int v) { answer = v; });
    EXPECT_EQ(answer, 2);
    const std::pair<std::string, int> cases[] = {{R"({"version":2})", 1}, {R"({"version":3})", 0}};
    for (const auto& [text, expected] : cases) {
        fake.files.data["topic_4.json"] = plat::Bytes(text.begin(), text.end());
        loader.CheckAvailableUpdate(4, [&](int v) { answer = v; });
        EXPECT_EQ(answer, expected) << text;
    }
}

// The caller gets the text first and the success flag last, so it has the body in hand when true
// arrives. This path neither caches the file nor replaces itemData, which may belong to a match in
// progress.
TEST_F(LoaderTest, TopicDownloadForTheTopicDownloader) {
    std::vector<std::string> order;
    const auto run = [&](int topic) {
        order.clear();
        loader.LoadItemDataOnServer(
            topic, [&](bool ok) { order.push_back(ok ? "true" : "false"); },
            [&](std::string text) { order.push_back(text); });
        fake.http.Poll();
    };
    const std::string body = R"({"version":4,"types":[{"type":3}]})";
    fake.http.SetText("http://game.test/export/topic_5.json", body);
    loader.itemData.version = 2;  // the catalogue of a match being played
    run(5);
    EXPECT_EQ(order, (std::vector<std::string>{body, "true"}));
    EXPECT_EQ(loader.itemData.version, 2);
    EXPECT_EQ(fake.files.data.count("topic_5.json"), 0u);
    run(6);  // not on the server
    EXPECT_EQ(order, (std::vector<std::string>{"false"}));
    // A reply that arrives but does not parse counts as a failure; its text is not passed on.
    fake.http.SetText("http://game.test/export/topic_7.json", "{garbage");
    run(7);
    EXPECT_EQ(order, (std::vector<std::string>{"false"}));
    EXPECT_EQ(loader.itemData.version, 2);
}

TEST_F(LoaderTest, TextFallsBackFromCacheToBuiltInToServer) {
    std::vector<std::string> got;
    const auto collect = [&](std::string t) { got.push_back(std::move(t)); };
    fake.http.SetText("http://game.test/export/news.json", "server");
    loader.GetText("news.json", collect);
    fake.http.Poll();
    fake.files.AddBuiltin("pack.json", "builtin");
    loader.GetText("pack.json", collect);
    loader.GetText("news.json", collect);  // now cached
    // A file found nowhere is answered with an empty string, so the caller is called back in that
    // case too.
    loader.GetText("gone.json", collect);
    fake.http.Poll();
    EXPECT_EQ(got, (std::vector<std::string>{"server", "builtin", "server", ""}));
}

// Factor types gather over the topics played since start-up: a later topic adds or replaces
// entries and never drops those of an earlier one.
TEST_F(LoaderTest, TopicFactorTypesAccumulateAcrossTopics) {
    loader.topicData[1].id = 1;
    loader.topicData[1].factor_types = {Filter{5, 2.0f}, Filter{6, 1.5f}};
    loader.topicData[2].id = 2;
    loader.topicData[2].factor_types = {Filter{6, 3.0f}, Filter{7, 1.2f}};
    loader.task.require_topic = 1;
    loader.GetTopic();
    loader.task.require_topic = 2;
    loader.GetTopic();
    EXPECT_EQ(loader.topic.id, 2);
    // Entry 5 comes from topic 1, 7 from topic 2, and 6 from both, where 1.5 gives way to 3.0.
    ASSERT_EQ(loader.topicsFactorTypes.size(), 3u);
    EXPECT_EQ(loader.topicsFactorTypes.at(5).factor, 2.0f);
    EXPECT_EQ(loader.topicsFactorTypes.at(6).factor, 3.0f);
    EXPECT_EQ(loader.topicsFactorTypes.at(7).factor, 1.2f);

    plat::LogCapture capture;
    loader.task.require_topic = 99;  // not in the list: the topic in play stays
    loader.GetTopic();
    EXPECT_EQ(loader.topic.id, 2);
    EXPECT_EQ(capture.Count("Topic 99"), 1u);
}

// Event leaderboards: only a successful body is passed on; failures never call back, and an
// answer that arrives after its loader is gone reaches nobody.
TEST_F(LoaderTest, ApiResourcePassesOnlyASuccessfulBody) {
    const std::string ok = "http://game.test/api/event/7";
    fake.http.SetText(ok, R"({"code":200})");
    // A 404 with a body is a failure as well: its text must not reach the callback. Event 9 has no
    // reply set up at all.
    fake.http.SetText("http://game.test/api/event/8", "gone", 404);
    std::vector<std::string> got;
    const auto collect = [&](std::string body) { got.push_back(std::move(body)); };
    plat::LogCapture capture;
    for (const char* url : {"http://game.test/api/event/7", "http://game.test/api/event/8",
                            "http://game.test/api/event/9"}) {
        loader.GetAPIResource(url, collect);
    }
    fake.http.Poll();
    EXPECT_EQ(got, (std::vector<std::string>{R"({"code":200})"}));
    EXPECT_TRUE(capture.Lines().empty()) << "a failed resource is only a debug line";

    {
        // The request belongs to the copy and not to the live loader, so it ends with this scope,
        // before Poll could deliver the answer.
        LoadDataController copy(fake.services);
        copy.GetAPIResource(ok, [&](std::string) { got.push_back("late"); });
    }
    fake.http.Poll();
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(LoaderTest, PicturesLoadDecodeAndMask) {
    const std::string png =
        ReadFile(fs::path(GLIMMORA_CONTENT_DIR) / "builtin/ui/category/belt.png");
    ASSERT_FALSE(png.empty());
    fake.files.AddBuiltin("uploads/item/dress.png.bytes", png);
    fake.http.SetText("http://pics.test/uploads/item/top.png", png);
    fake.http.SetText("http://pics.test/uploads/item/bad.png", "not a picture");

    std::vector<Picture> got;
    Item item;
    item.image = "uploads/item/dress.png.bytes";
    item.in_local = 1;
    item.thumb_top = "uploads/item/item_head.png.bytes";  // marks "no front picture"
    int calls = 0;
    // One call carries both pictures. Here it comes before LoadItem returns, since the image is
    // built in and the front picture is marked as none.
    loader.LoadItem(item, [&](Picture image, Picture thumb) {
        ++calls;
        got = {image, thumb};
    });
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got[0]);
    EXPECT_FALSE(got[1]);
    EXPECT_FLOAT_EQ(got[0]->pixelsPerUnit(), 100.0f);

    item.thumb_top = "uploads/item/top.png.bytes";  // only on the server
    loader.LoadItem(item, [&](Picture image, Picture thumb) { got = {image, thumb}; });
    fake.http.Poll();
    ASSERT_TRUE(got[1]);
    EXPECT_EQ(fake.files.data.count("uploads/item/top.png.bytes"), 1u);  // cached once decoded

    // The list got still holds the dress picture, so the check below also fails if this callback
    // never runs.
    loader.LoadTextureDynamic("uploads/item/bad.png.bytes", [&](Picture p) { got = {p}; });
    fake.http.Poll();
    EXPECT_FALSE(got[0]);
    EXPECT_EQ(fake.files.data.count("uploads/item/bad.png.bytes"), 0u);

    item.image.clear();
    item.thumb_top.clear();
    calls = 0;
    // Adds 1 for an empty picture and 10 for a real one, so a total of 1 means exactly one call
    // without a picture.
    loader.LoadItem(item, [&](Picture image, Picture) { calls += image ? 10 : 1; });
    EXPECT_EQ(calls, 1);  // an item without a picture is reported missing at once

    // One row of three RGBA pixels with alpha 0, 1 and 255. The fully transparent one is left as
    // it is; alpha 1 and 255 both turn into opaque black.
    std::vector<uint8_t> rgba = {10, 20, 30, 0, 10, 20, 30, 1, 200, 100, 50, 255};
    auto sprite = std::make_shared<eng::Sprite>(3, 1, rgba);
    Picture mask = LoadDataController::LoadMask(sprite);
    ASSERT_TRUE(mask);
    const std::vector<uint8_t> expected = {10, 20, 30, 0, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(std::vector<uint8_t>(mask->pixels(), mask->pixels() + 12), expected);
}

TEST(LoaderPictures, HostileNameFromTheServerIsRefused) {
    const fs::path root = fs::temp_directory_path() / ("glim_state_" + std::to_string(::getpid()));
    fs::remove_all(root);
    plat::DesktopFiles files({root / "data", root / "cache", root / "content"});
    test::FakeServices fake;
    fake.services.files = &files;
    fake.http.SetText("http://pics.test/uploads/item/ok.png", "bytes");
    // The fake server would answer these names, so the empty request list below comes from the
    // loader refusing them and not from a missing reply.
    for (const char* name : {"../evil.png", "../../evil.png", "uploads/../../evil.png"}) {
        fake.http.SetText(std::string("http://pics.test/") + name, "evil");
    }
    LoadDataController loader(fake.services);
    // Each name leads out of root/data: uploads/../../evil.png.bytes, for one, would land in
    // root/evil.png.bytes. The caller still gets its callback, with no bytes.
    for (const std::string name :
         {"../evil.png.bytes", "uploads/../../evil.png.bytes", "/tmp/evil.png.bytes"}) {
        SCOPED_TRACE(name);
        plat::LogCapture capture;
        bool called = false;
        loader.LoadByteOnServer(name, [&](std::optional<plat::Bytes> bytes) {
            called = true;
            EXPECT_FALSE(bytes);
        });
        fake.http.Drain(1);
        EXPECT_TRUE(called);
        EXPECT_EQ(capture.Count("Refused picture name"), 1u);
    }
    EXPECT_TRUE(test::Urls(fake.http).empty());
    EXPECT_FALSE(fs::exists(root / "evil.png"));
    EXPECT_FALSE(fs::exists(root / "evil.png.bytes"));
    EXPECT_FALSE(fs::exists("/tmp/evil.png.bytes"));

    std::optional<plat::Bytes> good;
    loader.LoadByteOnServer("uploads/item/ok.png.bytes", [&](auto b) { good = std::move(b); });
    fake.http.Drain(1);
    ASSERT_TRUE(good);
    EXPECT_EQ(ReadFile(root / "data/uploads/item/ok.png.bytes"), "bytes");
    fs::remove_all(root);
}

// The start-up load against the reference server on loopback.
struct LoaderServerTest : ::testing::Test {
    // Cache and built-in copy both hold version 8 and the server 9, so the name and version at the
    // end tell which source won. The services get the real client in place of the fake one.
    LoaderServerTest() {
        root = fs::temp_directory_path() / ("glim_state_srv_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "export");
        std::ofstream(root / "export/topics.json") << TopicList(9, "server");
        std::ofstream(root / "config.json") << "{}";
        fake.services.http = http.get();
        fake.files.AddBuiltin("topics.json", TopicList(8, "builtin"));
        fake.files.data["topics.json"] = [] {
            const std::string t = TopicList(8, "cached");
            return plat::Bytes(t.begin(), t.end());
        }();
        fake.files.AddBuiltin("tasks.json", TaskList(1, "builtin"));
        fake.files.AddBuiltin("topic_1.json", R"({"version":1})");
    }
    ~LoaderServerTest() override {
        http.reset();  // closes kept-alive connections, so the server stops at once
        if (server) {
            // Listen keeps the thread busy until Stop, so Stop comes before join; a std::thread
            // destroyed while still joinable ends the process. The pointer is null in the test
            // that runs without a server.
            server->Stop();
            thread.join();
        }
        fs::remove_all(root);
    }
    // Runs the start-up load against `base`; returns once the start button is back on.
    void Load(const std::string& base) {
        // Controller and loader end with this call, so the results are copied into the fixture for
        // the caller to check.
        RemoteConfigController rc(fake.services);
        rc.serverApiUrl = base;
        rc.changeLogData = {{"topics.json", DataVersion{"topics.json", 9}}};
        LoadDataController loader(fake.services);
        StartButtonProbe button;
        loader.startButton = &button;
        bool done = false;
        loader.Start([&] { done = true; });
        // The round limit turns a load that never finishes into a failed assertion instead of a
        // hang. ASSERT_TRUE leaves Load only; the caller goes on and then fails on the empty
        // topicsName.
        for (int i = 0; i < 500 && !done; ++i) http->Drain(0.01);
        ASSERT_TRUE(done);
        EXPECT_EQ(button.states, (std::vector<bool>{false, true}));
        topicsName = rc.topicData.topics.at(0).name;
        topicsVersion = rc.topicData.version;
    }

    fs::path root;
    test::FakeServices fake;
    std::unique_ptr<plat::CurlHttpClient> http = std::make_unique<plat::CurlHttpClient>([] {
        plat::HttpOptions o;
        o.connect_timeout_seconds = 2;
        o.total_timeout_seconds = 5;
        return o;
    }());
    std::unique_ptr<server::GameServer> server;
    std::thread thread;
    std::string topicsName;
    int topicsVersion = 0;
};

TEST_F(LoaderServerTest, NewerListDownloadedAndCachedWhenTheServerIsUp) {
    server::ServerOptions options;
    options.content = root;
    // Port 0 lets the system choose a free port, so parallel runs do not collide; Port() is read
    // after Bind has succeeded.
    options.port = 0;
    server = std::make_unique<server::GameServer>(options);
    ASSERT_TRUE(server->Bind());
    // Listen blocks, so it gets its own thread. Bind has already run by then, so the port is taken
    // before the client connects.
    thread = std::thread([this] { server->Listen(); });
    Load("http://127.0.0.1:" + std::to_string(server->Port()));
    EXPECT_EQ(topicsName, "server");
    EXPECT_EQ(topicsVersion, 9);
    TopicData cached;
    // The download must have replaced the version 8 entry in the cache, not just the list in
    // memory.
    const auto& bytes = fake.files.data.at("topics.json");
    ASSERT_TRUE(ParseJson(std::string(bytes.begin(), bytes.end()), cached, "cache"));
    EXPECT_EQ(cached.version, 9);
}

TEST_F(LoaderServerTest, LocalListKeptWhenTheServerIsDown) {
    Load("http://127.0.0.1:1/");       // nothing listens there
    EXPECT_EQ(topicsName, "builtin");  // equal versions: the built-in list
    EXPECT_EQ(topicsVersion, 8);
}

}  // namespace
}  // namespace glim
