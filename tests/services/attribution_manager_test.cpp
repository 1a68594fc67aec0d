/*
 * Checks what the attribution manager sends to a fake attribution service and what holds it back.
 * The remote switches and the token settings go in before MakeControllers, because that step reads
 * the token list and sends the session event. Afterwards the tests push events through the manager
 * and read them back in order from the fake. A separate test converts the event names to text and
 * back.
 */
#include "services/attribution_manager.h"

#include <gtest/gtest.h>

#include "services/services_test_support.h"
#include "services/tracking_names.h"

namespace glim {
namespace {

TEST(AttributionManager, StartsWithTheSessionAndReportsTheInstallWhenItArrives) {
    test::ServicesWorld world;
    world.remote->sendAttributionEvent = true;
    world.remote->attributionSandbox = 1;
    world.MakeControllers();
    EXPECT_EQ(world.attribution.app_token, "g1mm0r4t0k3n");
    EXPECT_TRUE(world.attribution.sandbox);
    EXPECT_EQ(world.attribution.Tokens(), std::vector<std::string>{"ss0001"});
    // The fake delivers the install in two steps, Arrive and then Poll, and the tokens are checked
    // after both. The first-open event goes out, followed by a second session event.
    world.attribution.Arrive();
    world.attribution.Poll();
    EXPECT_EQ(world.attribution.Tokens(), (std::vector<std::string>{"ss0001", "fo0001", "ss0001"}));
    EXPECT_TRUE(world.attributionManager->IsPushFirstOpenEvent);
}

TEST(AttributionManager, SwitchOffSendsNoEventButStillTheRevenue) {
    test::ServicesWorld world;
    world.MakeControllers();
    auto& manager = *world.attributionManager;
    manager.PushEvent_Change_topic("Paris Chic");
    // Revenue does not depend on the event switch, so this call gets through while the topic event
    // above it is dropped.
    manager.OnImpression("FakeNetwork", 0.012, plat::kAdUnitRewardedVideo, "X_Cash");
    EXPECT_TRUE(world.attribution.events.empty());
    ASSERT_EQ(world.attribution.revenue.size(), 1u);
    EXPECT_EQ(world.attribution.revenue[0].network, "FakeNetwork");
    EXPECT_EQ(world.attribution.revenue[0].placement, "X_Cash");
}

TEST(AttributionManager, NamedEventsCarryTheirPartnerParametersAndTheLastTokenOfTheirName) {
    test::ServicesWorld world;
    // Of the four rows, the unknown event name and the token given as a number are skipped. Both
    // purchase rows stay in the list, and the lookup takes the later one, "iap001".
    world.fake.settings.Merge({{"attribution",
                                {{"events",
                                  {{{"eventName", "in_app_purchase"}, {"token", "old001"}},
                                   {{"eventName", "in_app_purchase"}, {"token", "iap001"}},
                                   {{"eventName", "not_an_event"}, {"token", "zz0001"}},
                                   {{"eventName", "pass_lv8"}, {"token", 8}}}}}}});
    world.remote->sendAttributionEvent = true;
    world.MakeControllers();
    auto& manager = *world.attributionManager;
    EXPECT_EQ(manager.attributionEvents.size(), 2u) << "unreadable rows are skipped";
    // Drops the session event sent at the start, so that index 0 below is the purchase.
    world.attribution.events.clear();
    manager.PushEvent_In_app_purchase("lumetra.soft.package.1", "0.99", "1", val::USD);
    manager.PushEvent_Normal_buy_item_gem("Paris Chic", "2648");
    manager.PushEvent_Items_submitted({{"type_1", "100"}, {param::mode, val::normal}});
    manager.PushEvent_Event_lose_match(12);
    manager.PushEvent_Pass_level(8);
    manager.PushEvent_Pass_level(9);  // not a milestone
    using Params = plat::AttributionParams;
    const auto& e = world.attribution.events;
    // Six calls give five events, because level 9 sends none.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].token, "iap001");
    EXPECT_EQ(e[0].partner_params, (Params{{"product_id", "lumetra.soft.package.1"},
                                           {"price", "0.99"},
                                           {"quantity", "1"},
                                           {"currency", "USD"}}));
    EXPECT_EQ(e[1].token, "") << "a name without a token goes with an empty one";
    EXPECT_EQ(e[1].partner_params, (Params{{"topic_value", "Paris Chic"}, {"item", "2648"}}));
    EXPECT_EQ(e[2].partner_params, (Params{{"type_1", "100"}, {"mode", "normal"}}));
    EXPECT_EQ(e[3].partner_params, (Params{{"level", "12"}}));
    EXPECT_TRUE(e[4].partner_params.empty());
}

TEST(AttributionEventNames, NamesReadBackAsTheirMembers) {
    // Walks the whole numeric range, gaps included, so a member whose text does not parse back to
    // itself is caught.
    for (int value = 0; value <= 44; ++value) {
        const auto name = static_cast<AttributionEventName>(value);
        const std::string text = AttributionEventText(name);
        if (text == "null") continue;  // 30 to 36 are not the game's
        EXPECT_EQ(ParseAttributionEventName(text), name) << text;
    }
    EXPECT_STREQ(AttributionEventText(AttributionEventName::d0_ad_reward_20imps),
                 "d0_ad_reward_20imps");
    // Text that names no event gives an empty result instead of falling back to some member.
    EXPECT_EQ(ParseAttributionEventName("pass_lv4"), std::nullopt);
}

}  // namespace
}  // namespace glim
