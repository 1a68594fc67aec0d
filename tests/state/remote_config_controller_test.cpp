/*
 * Tests a settings controller that starts on built-in values and then reads a remote service key
 * by key, here over a fake service and a clock moved by hand. InitRemoteConfig starts a fetch that
 * races a thirty second limit; whichever ends first leads to one reading, and a later answer
 * changes nothing. Tests that do not care about the race set the active values and call GetValue
 * directly. A reading runs in a fixed order and stops at the first value it cannot convert,
 * keeping what it read before. The hooks and the controller instance are shared between tests, so
 * they are put back at the end.
 */
#include "state/remote_config_controller.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/node.h"
#include "platform/log.h"
#include "state/hooks.h"
#include "state/world_time.h"
#include "state_test_support.h"

namespace glim {
namespace {

struct RemoteConfigTest : ::testing::Test {
    // Registers the defaults up front, so tests that call GetValue without a fetch also find a
    // value for keys they leave out.
    RemoteConfigTest() { fake.remote.SetDefaults(controller.Defaults()); }
    // Hooks outlive a test, and the ones set below capture its local variables by reference. Left
    // in place, they would refer to variables that are gone.
    ~RemoteConfigTest() override { Hooks::Get() = Hooks{}; }
    // Starts the race and ends the fetch with the given remote document.
    void FetchAndFinish(std::map<std::string, std::string> values, bool success = true) {
        // The fetched values must be in place before the answer, and the answer must follow the
        // start, since it ends the pending fetch.
        fake.remote.fetched = std::move(values);
        controller.InitRemoteConfig();
        fake.remote.Answer(success);
    }
    // Declared before the controller, which is built from its services, so it is also destroyed
    // after it.
    test::FakeServices fake{true};
    RemoteConfigController controller{fake.services};
};

TEST_F(RemoteConfigTest, BuiltInValuesBeforeAndRegisteredDefaultsAfterAFetch) {
    // Rows whose value before the fetch differs from the default registered with the service.
    struct Row {
        const char* key;
        // Reading through a function that returns double lets int, float, bool and optional fields
        // share one table, and lets the same row be read again after the fetch.
        std::function<double()> read;
        double before, after;
    };
    const auto& c = controller;
    // The last four rows have the same value on both sides, since their registered default agrees
    // with the built-in one. sale_off counts presence: a sale is built in, but none is left after
    // the fetch.
    const Row rows[] = {
        {"time_between_reward_inter", [&] { return c.time_between_reward_inter; }, 0, 10},
        {"option_show_rating", [&] { return c.optionShowRating; }, 2, 1},
        {"use_localized_price", [&] { return c.useLocalizedPrice; }, 1, 0},
        {"monthly_cycles", [&] { return c.monthly_cycles; }, 0, 3},
        {"store_commission_rate", [&] { return c.store_comission_rate; }, 0, 0.85},
        {"weekly_cycles", [&] { return c.weekly_cycles; }, 0, 4},
        {"yearly_trial_convert_rate", [&] { return c.yearly_trial_convert_rate; }, 0, 0.3},
        {"sort_item", [&] { return c.sortItemData.itemCount; }, 2, 4},
        {"sale_off", [&] { return c.saleOff.has_value() ? 1 : 0; }, 1, 0},
        {"time_between_ad", [&] { return c.time_between_ad; }, 120, 120},
        {"lost_percent_soft_currency", [&] { return c.lost_percent_softCurrency; }, 0.25, 0.25},
        {"hire_time", [&] { return c.hireTime; }, 12, 12},
        {"init_soft_currency", [&] { return c.init_softCurrency; }, 1000, 1000},
    };
    // The fixture has already registered the defaults, so this also shows that registering them
    // does not touch the fields.
    for (const auto& row : rows) EXPECT_DOUBLE_EQ(row.read(), row.before) << row.key;
    EXPECT_EQ(c.country, "ALL");
    EXPECT_EQ(c.timeAPIUrl, "http://time.test/api/ip");
    EXPECT_EQ(c.serverApiUrl, "http://game.test/");
    EXPECT_FALSE(c.groupLevelTask.empty());
    EXPECT_FALSE(c.dailyLogin.rewards.empty());
    ASSERT_TRUE(c.ChangeLogVersion("tasks.json").has_value());
    ASSERT_FALSE(c.modelsData.models.empty());
    EXPECT_TRUE(
        std::is_sorted(c.modelsData.models.begin(), c.modelsData.models.end(),
                       [](const Model& a, const Model& b) { return a.sort_order < b.sort_order; }));
    // Equal sizes mean that no two models fell on the same key in the dictionary.
    EXPECT_EQ(c.modelsDic.size(), c.modelsData.models.size());
    EXPECT_FALSE(c.isInitialize);

    FetchAndFinish({});  // the remote template sets nothing
    for (const auto& row : rows) EXPECT_DOUBLE_EQ(row.read(), row.after) << row.key;
    EXPECT_FALSE(c.groupLevelTask.empty());
    EXPECT_TRUE(c.isInitialize);
    // A completed reading also stores the country filter in the preferences.
    EXPECT_EQ(fake.preferences.GetString("user_country"), "ALL");
    EXPECT_EQ(fake.analytics.Count("game_load_failed"), 0);
    // Registered kinds: ints for int, float and bool rows, floats for numbers, texts otherwise.
    EXPECT_EQ(fake.remote.defaults["hire_time"], "12");
    // Only the first four characters are compared, because a float written as text can carry extra
    // digits after 0.85.
    EXPECT_EQ(fake.remote.defaults["store_commission_rate"].substr(0, 4), "0.85");
    EXPECT_EQ(fake.remote.defaults["ignore_time_server"], "0");
    // These two keys have no default registered with the service.
    EXPECT_EQ(fake.remote.defaults.count("version_control"), 0u);
    EXPECT_EQ(fake.remote.defaults.count("data_change_log"), 0u);
}

TEST_F(RemoteConfigTest, StoredSubSolutionHoldsUntilTheFetchAnswers) {
    fake.preferences.SetBool("sub_solution", true);
    // The stored flag is read when a controller is built, so the fixture's controller, built
    // before the value was stored, stays false. Only the flag is restored; the number sub_solution
    // waits for a reading.
    RemoteConfigController next{fake.services};  // the next run
    EXPECT_TRUE(next.isSubSolution);
    EXPECT_EQ(next.sub_solution, 0);
    EXPECT_FALSE(controller.isSubSolution) << "nothing stored when this run started";
}

TEST_F(RemoteConfigTest, RemoteValuesConvertedPerKind) {
    // An old value, so the check below proves that the stored key is overwritten.
    fake.preferences.SetString("ADS_KEY", "old");
    FetchAndFinish({
        {"time_between_ad", "45"},
        {"hire_time", "6.5"},
        {"value_exceeds", "0.02"},
        {"country_filter", "VN"},
        {RemoteConfigController::kAdsAppKey, "1a2b3c4d5"},
        {"group_level_task", "[{\"id\":4,\"from\":10,\"to\":20}]"},
        {"group_type_level_data", "[]"},
        {"data_change_log",
         R"({"changeLogs":[{"file":"data/export/tasks.json","version":9},{"file":"x.json","version":2}]})"},
        {"sub_solution", "1"},
        {"sale_off", R"({"start_date":1,"end_date":2,"discount_ratio":0.5})"},
    });
    EXPECT_EQ(controller.time_between_ad, 45);
    EXPECT_FLOAT_EQ(controller.hireTime, 6.5f);
    EXPECT_DOUBLE_EQ(controller.value_exceeds, 0.02);
    EXPECT_EQ(fake.preferences.GetString("ADS_KEY"), "1a2b3c4d5");
    // The remote list replaces the built-in rows as a whole instead of adding to them.
    ASSERT_EQ(controller.groupLevelTask.size(), 1u);
    // Rows are looked up by their id, not by position: 4 is the id in the JSON, although it is the
    // only row.
    const LevelTask& row = controller.groupLevelTask.at(4);
    EXPECT_EQ(row.to, 20);
    EXPECT_EQ(row.winProbility + row.winWeight + row.reward, 0);
    EXPECT_EQ(row.randomFactor, 0.0f);
    // An empty JSON array is a real value and clears the table.
    EXPECT_TRUE(controller.groupTypeLevelData.empty());
    // Entries are found by file name without folders: "data/export/tasks.json" answers to
    // "tasks.json". The comparison with 9 also fails if there is no entry at all.
    EXPECT_EQ(controller.ChangeLogVersion("tasks.json"), 9);
    EXPECT_EQ(controller.ChangeLogVersion("x.json"), 2);
    EXPECT_TRUE(controller.ChangeLogVersion("topics.json").has_value());  // merged, not replaced
    EXPECT_TRUE(controller.isSubSolution);
    // Stored so that the next run starts with the flag before its own fetch answers.
    EXPECT_TRUE(fake.preferences.GetBool("sub_solution"));
    ASSERT_TRUE(controller.saleOff.has_value());
    EXPECT_FLOAT_EQ(controller.saleOff->discount_ratio, 0.5f);
    EXPECT_EQ(fake.preferences.GetString("user_country"), "VN");
}

TEST_F(RemoteConfigTest, AttributionSwitchIsOnForNumericOneOnly) {
    // The value is compared as a number, so "1.0" counts as one, while 2 does not count as on
    // merely for being nonzero.
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"1.0", true}, {"2", false}, {"0", false}};
    for (const auto& [text, on] : cases) {
        // Set directly among the active values, so GetValue sees it without a fetch.
        fake.remote.active[RemoteConfigController::kSendAttributionEventKey] = text;
        ASSERT_TRUE(controller.GetValue());
        EXPECT_EQ(controller.sendAttributionEvent, on) << text;
    }
}

TEST_F(RemoteConfigTest, ValueThatCannotBeConvertedStopsTheReading) {
    plat::LogCapture capture;
    FetchAndFinish({{"time_between_ad", "77"},  // above the bad key: read
                    {"level_win", "3x"},        // letters in an int
                    {"hire_time", "5"},         // below: not read
                    {"country_filter", "VN"}});
    EXPECT_EQ(controller.time_between_ad, 77);
    EXPECT_EQ(controller.level_win, 3);
    EXPECT_FLOAT_EQ(controller.hireTime, 12.0f);
    EXPECT_EQ(controller.country, "ALL");
    // A stopped reading leaves the controller unready and does not store the country, though
    // time_between_ad above keeps its new value.
    EXPECT_FALSE(controller.isInitialize);
    EXPECT_FALSE(fake.preferences.HasKey("user_country"));
    EXPECT_EQ(capture.Count("level_win"), 1u);

    // A JSON value that does not parse stops the same way.
    fake.remote.active = {{"gift_box", "{broken"}, {"sleep_mode", "1"}};
    // gift_box is read before sleep_mode, so the bad JSON keeps sleep_mode at 0 although its own
    // value is fine.
    EXPECT_FALSE(controller.GetValue());
    EXPECT_EQ(controller.sleepMode, 0);

    // So does a float value beyond what a float holds.
    fake.remote.active = {{"hire_time", "1e39"}, {"level_show_rate_panel", "9"}};
    // The largest float is about 3.4e38, so 1e39 is refused rather than turned into infinity, and
    // the key after it is not read.
    EXPECT_FALSE(controller.GetValue());
    EXPECT_FLOAT_EQ(controller.hireTime, 12.0f);
    EXPECT_EQ(controller.levelShowRatePanel, 3);

    // Two signs are not a number either.
    const int before = controller.time_between_ad;
    // One leading sign is allowed, two are not: "+-5" leaves the field as it was, while "+5" below
    // gives 5.
    fake.remote.active = {{"time_between_ad", "+-5"}};
    EXPECT_FALSE(controller.GetValue());
    EXPECT_EQ(controller.time_between_ad, before);
    fake.remote.active = {{"time_between_ad", "+5"}};
    EXPECT_TRUE(controller.GetValue());
    EXPECT_EQ(controller.time_between_ad, 5);
}

TEST_F(RemoteConfigTest, NoAnswerInThirtySecondsUsesActiveValues) {
    // The active and fetched values differ on purpose: 60 or 15 tells which set was read.
    fake.remote.active = {{"time_between_ad", "60"}};  // activated in an earlier run
    fake.remote.fetched = {{"time_between_ad", "15"}};
    controller.InitRemoteConfig();
    fake.clock.Advance(29.9);
    // Moving the clock does nothing by itself; the limit is noticed in Update. At 29.9 seconds the
    // race is still open, and the further 0.1 reaches the limit.
    controller.Update();
    EXPECT_FALSE(controller.isInitialize);
    fake.clock.Advance(0.1);
    controller.Update();
    EXPECT_TRUE(controller.isInitialize);
    EXPECT_EQ(controller.time_between_ad, 60);
    // Running out of time is reported as a failed load, and the late answer below must not report
    // it again.
    EXPECT_EQ(fake.analytics.Count("game_load_failed"), 1);

    fake.remote.Answer(true);  // too late: not used
    controller.Update();
    EXPECT_EQ(controller.time_between_ad, 60);
    EXPECT_EQ(fake.analytics.Count("game_load_failed"), 1);
}

TEST_F(RemoteConfigTest, FetchAnsweringOnceTheTimeIsUpIsNotUsed) {
    fake.remote.active = {{"time_between_ad", "60"}};
    fake.remote.fetched = {{"time_between_ad", "15"}};
    controller.InitRemoteConfig();
    // The clock stands exactly at the limit with no Update in between, so the answer has to be
    // checked against the time as well. Without that check the result would be 15 instead of 60.
    fake.clock.Advance(RemoteConfigController::kFetchTimeoutSeconds);
    fake.remote.Answer(true);  // same frame, before the frame loop looks at the time
    controller.Update();
    EXPECT_TRUE(controller.isInitialize);
    EXPECT_EQ(controller.time_between_ad, 60);
    EXPECT_EQ(fake.analytics.Count("game_load_failed"), 1);
}

TEST_F(RemoteConfigTest, FailedFetchReadsActiveValuesAtOnce) {
    fake.remote.fetched = {{"time_between_ad", "15"}};
    // A failed fetch activates nothing, so the reading finds the default of 120 and not the
    // fetched 15. The controller still counts as initialised.
    FetchAndFinish({{"time_between_ad", "15"}}, /*success=*/false);
    EXPECT_TRUE(controller.isInitialize);
    EXPECT_EQ(controller.time_between_ad, 120);
    // Well past the limit, yet no failed load is reported, because the failed answer already ended
    // the race.
    fake.clock.Advance(40);
    controller.Update();
    EXPECT_EQ(fake.analytics.Count("game_load_failed"), 0);
}

TEST_F(RemoteConfigTest, MissingDependenciesKeepBuiltInValues) {
    fake.remote.dependencies = {false, "services missing"};
    // Clears what the fixture registered, so the empty map below shows that the start registered
    // nothing of its own.
    fake.remote.defaults.clear();
    plat::LogCapture capture;
    controller.InitRemoteConfig();
    // No entry here means that no fetch was asked for.
    EXPECT_TRUE(fake.remote.fetch_cache_ages.empty());
    EXPECT_TRUE(fake.remote.defaults.empty());
    EXPECT_EQ(capture.Count("services missing"), 1u);
    // 0 is the built-in value; a reading of the registered defaults would have given 10.
    EXPECT_EQ(controller.time_between_reward_inter, 0);
}

TEST_F(RemoteConfigTest, EventsFilteredByCountry) {
    const std::string events = R"({
        "current": [{"event_id": 1, "countries": ["ALL"]},
                    {"event_id": 2, "countries": ["US"]},
                    {"event_id": 3, "countries": ["VN", "TH"]}],
        "next": [{"event_id": 4, "countries": ["US"]}, {"event_id": 5, "countries": []}]})";
    struct Case {
        std::string country;
        std::vector<int> current, next;
    };
    // An event stays if it lists ALL or the filter's country, so VN keeps 1 and 3. The filter ALL
    // keeps everything, even event 5, whose empty country list matches no single country.
    const Case cases[] = {{"VN", {1, 3}, {}}, {"US", {1, 2}, {4}}, {"ALL", {1, 2, 3}, {4, 5}}};
    for (const auto& c : cases) {
        // Both keys change together, so the events must be filtered by the country from the same
        // reading, not by the one before.
        fake.remote.active = {{"country_filter", c.country}, {"event_mode_ver3", events}};
        ASSERT_TRUE(controller.GetValue());
        std::vector<int> current, next;
        for (const auto& e : controller.eventModeData.current) current.push_back(e.event_id);
        for (const auto& e : controller.eventModeData.next) next.push_back(e.event_id);
        EXPECT_EQ(current, c.current) << c.country;
        EXPECT_EQ(next, c.next) << c.country;
    }
    // An empty events value leaves the list as it was.
    fake.remote.active = {{"country_filter", "TH"}, {"event_mode_ver3", ""}};
    ASSERT_TRUE(controller.GetValue());
    // Three events remain from the last row, read under ALL. The new filter TH is not applied to
    // the old list, or event 2, which is for US only, would be gone.
    EXPECT_EQ(controller.eventModeData.current.size(), 3u);
}

TEST_F(RemoteConfigTest, ReadingRestartsAMissingServerTimeOrInitialisesEvents) {
    WorldTime worldTime(fake.services);
    int eventInits = 0, notifications = 0;
    Hooks::Get().eventModeInit = [&] { ++eventInits; };
    Hooks::Get().enableNotifications = [&] { ++notifications; };

    // The server time is not known yet, so the reading asks for it again, at the address it has
    // just read, and leaves the events alone.
    FetchAndFinish({{"time_api_url", "http://remote-time.test/api/ip"}});
    ASSERT_EQ(test::Urls(fake.http), (std::vector<std::string>{"http://remote-time.test/api/ip"}));
    EXPECT_EQ(eventInits, 0);

    fake.http.SetText("http://remote-time.test/api/ip", R"({"unixtime": 1767225600})");
    // Asks again now that the fake has a reply; Poll delivers it, and only then can the state be
    // Success.
    worldTime.GetTime();
    fake.http.Poll();
    ASSERT_EQ(worldTime.currentState, WorldTime::State::Success);
    ASSERT_TRUE(controller.GetValue());
    // With the time known, the second reading initialises the events instead of asking for the
    // time.
    EXPECT_EQ(eventInits, 1);
    // Called once by each of the two readings, whether or not the time was known.
    EXPECT_EQ(notifications, 2);
}

TEST_F(RemoteConfigTest, FirstMainMenuReportedOnce) {
    eng::Engine engine;
    fake.services.scenes = &engine.scenes();
    // The fixture's controller gives up the shared instance while rc is in use, and gets it back
    // at the end, before the fixture is torn down.
    RemoteConfigController::instance = nullptr;
    {
        // The inner block ends rc and worldTime before the engine they work with and before the
        // instance is restored.
        RemoteConfigController rc(fake.services);
        WorldTime worldTime(fake.services);
        int banners = 0;
        Hooks::Get().showBanner = [&] { ++banners; };
        // Gives the 2.5 seconds that the event must report as its load time.
        worldTime.Update(2.5);
        rc.InitRemoteConfig();
        engine.scenes().Activate("Loading", 0, std::make_unique<eng::Node>("Loading"));
        engine.scenes().Activate("MainMenu", 1, std::make_unique<eng::Node>("MainMenu"));
        engine.scenes().Activate("GamePlay", 2, std::make_unique<eng::Node>("GamePlay"));
        // The main menu comes in a second time, after a match scene, and must add neither a banner
        // nor an event.
        engine.scenes().Activate("MainMenu", 1, std::make_unique<eng::Node>("MainMenu"));
        EXPECT_TRUE(rc.isFirstLoadMenu);
        EXPECT_EQ(banners, 1);
        ASSERT_EQ(fake.analytics.Count("main_menu_first_time_loaded"), 1);
        // Takes the last event, so this also relies on no other event following the first main
        // menu.
        const auto& params = fake.analytics.events.back().params;
        ASSERT_EQ(params.size(), 1u);
        EXPECT_EQ(params[0].name, "load_time");
        // std::get throws if the parameter holds another type, so the check covers the kind of the
        // value as well as its size.
        EXPECT_DOUBLE_EQ(std::get<double>(params[0].value), 2.5);
    }
    RemoteConfigController::instance = &controller;
}

}  // namespace
}  // namespace glim
