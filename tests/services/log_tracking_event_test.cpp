/*
 * Checks which analytics events LogTrackingEvent sends, with which parameters in which order, and
 * what it leaves in the preferences. The fixture prepares a world with a known topic, item and win
 * count; a test logs through tracking() and reads the result back from the fake analytics list,
 * whose newest event is at the back. The tests cover the anonymous id, the currency and
 * advert-prompt parameters, and the first-day rewarded-advert milestones, which depend on the
 * device clock.
 */
#include "services/log_tracking_event.h"

#include <gtest/gtest.h>

#include <regex>

#include "services/services_test_support.h"
#include "services/tracking_names.h"

namespace glim {
namespace {

using test::ParamNames;
using test::ParamText;

class LogTrackingEventTest : public ::testing::Test {
  protected:
    // These three values are what the parameter checks expect back: topic "Tokyo Street", item
    // "731" and a level of 7, which comes from the win count.
    LogTrackingEventTest() {
        world.MakeControllers();
        world.game->currentTopic = "Tokyo Street";
        world.game->currentItemID = "731";
        world.fake.preferences.SetInt(GameManager::WIN_COUNT, 7);
    }
    LogTrackingEvent& tracking() { return *world.tracking; }
    test::ServicesWorld world;
};

TEST_F(LogTrackingEventTest, FirstEventMakesTheAnonymousIdAndEveryLaterOneReusesIt) {
    tracking().LogEvent(ev::game_load_failed);
    EXPECT_FALSE(world.fake.preferences.HasKey(LogTrackingEvent::UUID_KEY))
        << "an event without parameters leaves the id alone";
    tracking().LogEvent(ev::roadmap_claim, {{param::reward_type, "gem"}});
    const std::string id = world.fake.preferences.GetString(LogTrackingEvent::UUID_KEY);
    // The pattern is a random (version 4) UUID in lowercase: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    // The id exists by now, so this event must carry the same one rather than make another.
    tracking().LogEvent(ev::roadmap_open, {});
    EXPECT_EQ(world.fake.preferences.GetString(LogTrackingEvent::UUID_KEY), id);
    EXPECT_EQ(world.fake.analytics.events.back().user_id, id);
    EXPECT_EQ(ParamText(world.fake.analytics.events[1], param::reward_type), "gem");
}

TEST_F(LogTrackingEventTest, CurrencyAndPromptReportsNameTopicAndItemWhereTheyApply) {
    struct Case {
        const char* scene;
        std::function<void(LogTrackingEvent&)> log;
        const char* event;
        std::vector<std::string> names;
    };
    // ParamNames is compared as a whole vector, so the order counts too: a source has the amount
    // second and the placement last, a sink the placement second and the amount third.
    const std::vector<std::string> source = {param::type, param::amount, param::level,
                                             param::placement};
    const std::vector<std::string> sinks = {param::type, param::placement, param::amount,
                                            param::level};
    auto plus = [](std::vector<std::string> v, std::vector<std::string> more) {
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    using P = RewardedPlacementName;
    // The placement changes the extra parameters even within one scene: in the match, cash from
    // shop_pack carries neither topic nor item, cash from normal_x3_cash adds the topic, and gems
    // from free_cash_not_enough_gem_buy_item_event add both.
    const std::vector<Case> cases = {
        {kSceneGamePlay, [](auto& t) { t.LogSource(val::cash, placement::shop_pack, 500); },
         ev::source, source},
        {kSceneGamePlay, [](auto& t) { t.LogSource(val::cash, "normal_x3_cash", 300); }, ev::source,
         plus(source, {param::topic_value})},
        {kSceneMainMenu, [](auto& t) { t.LogSource(val::gem, placement::spin, 5); }, ev::source,
         source},
        {kSceneMainMenu, [](auto& t) { t.LogSource(val::cash, "not_enough_cash_play_event", 200); },
         ev::source, plus(source, {param::topic_value})},
        {kSceneGamePlay,
         [](auto& t) { t.LogSource(val::gem, "free_cash_not_enough_gem_buy_item_event", 10); },
         ev::source, plus(source, {param::topic_value, param::item})},
        {kSceneGamePlay, [](auto& t) { t.LogSinks(val::cash, placement::normal_buy_item, 90); },
         ev::sinks, plus(sinks, {param::topic_value, param::item})},
        {kSceneMainMenu, [](auto& t) { t.LogSinks(val::gem, placement::event_join, 20); },
         ev::sinks, plus(sinks, {param::topic_value})},
        {kSceneMainMenu, [](auto& t) { t.LogSinks(val::gem, "spin_again", 3); }, ev::sinks, sinks},
        {kSceneMainMenu,
         [](auto& t) { t.LogAdRewardPrompt(P::Spin); },
         ev::ad_reward_prompt,
         {param::placement}},
        {kSceneMainMenu,
         [](auto& t) { t.LogAdRewardPrompt(P::NotEnoughCashPlayEvent); },
         ev::ad_reward_prompt,
         {param::placement, param::topic_value}},
        {kSceneGamePlay,
         [](auto& t) { t.LogAdRewardPrompt(P::HireItem); },
         ev::ad_reward_prompt,
         {param::placement, param::item, param::topic_value}},
    };
    for (const Case& c : cases) {
        world.EnterScene(c.scene);
        c.log(tracking());
        const auto& event = world.fake.analytics.events.back();
        EXPECT_EQ(event.name, c.event);
        EXPECT_EQ(ParamNames(event), c.names) << ParamText(event, param::placement);
        if (event.Param(param::topic_value)) {
            EXPECT_EQ(ParamText(event, param::topic_value), "Tokyo Street");
        }
        if (event.Param(param::item)) {
            EXPECT_EQ(ParamText(event, param::item), "731");
        }
        if (event.Param(param::level)) {
            EXPECT_EQ(std::get<int64_t>(*event.Param(param::level)), 7) << "trophies as an integer";
        }
    }
    // The last prompt logged is the HireItem row; the loop compared its parameter names, and this
    // checks the placement text itself.
    EXPECT_EQ(ParamText(world.Last(ev::ad_reward_prompt), param::placement), "hire_item_normal");
}

TEST_F(LogTrackingEventTest, FirstDayRewardedAdvertsReachTheirMilestones) {
    world.remote->sendAttributionEvent = true;
    // Both clock settings further down are offsets from this stored value: +86400 is the first
    // second of the next day, +86399 the last one of this day.
    const int firstDay = static_cast<int>(world.fake.clock.UtcUnixTime() / 86400 * 86400);
    world.fake.preferences.SetInt(LogTrackingEvent::kFirstTimeJoinGameKey, firstDay);
    std::vector<int> milestonesAt;
    for (int opening = 1; opening <= 21; ++opening) {
        // A growing event list marks a milestone: the fifth call adds d0_ad_reward_5imps, calls 6
        // to 9 add nothing, and the tenth adds the next. The stored counter rises on all 21 calls
        // regardless.
        const size_t before = world.fake.analytics.events.size();
        tracking().LogD0AdReward();
        if (world.fake.analytics.events.size() > before) {
            milestonesAt.push_back(opening);
            EXPECT_EQ(world.fake.analytics.events.back().name,
                      "d0_ad_reward_" + std::to_string(opening) + "imps");
        }
    }
    EXPECT_EQ(milestonesAt, (std::vector<int>{1, 2, 3, 4, 5, 10, 15, 20}));
    EXPECT_EQ(world.attribution.events.size(), 8u) << "each milestone to attribution too";
    EXPECT_EQ(world.fake.preferences.GetInt(LogTrackingEvent::kD0AdRewardKey), 21);

    // The second day: nothing is counted or reported.
    world.fake.clock.SetDeviceUtc(firstDay + 86400.0);
    tracking().LogD0AdReward();
    EXPECT_EQ(world.fake.preferences.GetInt(LogTrackingEvent::kD0AdRewardKey), 21);
    world.fake.clock.SetDeviceUtc(firstDay + 86399.0);
    tracking().LogD0AdReward();
    EXPECT_EQ(world.fake.preferences.GetInt(LogTrackingEvent::kD0AdRewardKey), 22)
        << "the last second still belongs to the first day";
}

}  // namespace
}  // namespace glim
