/*
 * Steps an Engine by hand and compares counters with the simulated time that has passed. Each test
 * builds an Engine, hangs a Probe or a timer on a child of the scene root, advances with RunFrames
 * or RunFor, and then reads counts or Time::time(). Together the tests pin down the fixed tick
 * rate, the effect of the time scale, the schedule of repeating timers, and what reaches a node
 * that is inactive or destroyed.
 */
#include "engine/time.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/probe_component.h"

namespace eng {
namespace {

TEST(Scheduler, FiftyFixedTicksPerSimulatedSecondAtAnyFrameRate) {
    for (double fps : {60.0, 30.0, 144.0, 50.0, 24.0, 1000.0}) {
        Engine engine;
        auto* probe = engine.sceneRoot()->CreateChild("probe")->AddComponent<test::Probe>();
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just below a whole
        // number loses none: 24 fps gives 72 frames.
        int frames = static_cast<int>(fps * 3.0 + 0.5);
        engine.RunFrames(frames, 1.0 / fps);
        // Three seconds at 50 ticks make 150. At 24 fps a frame must run about two ticks, at 1000
        // fps one tick falls on every twentieth frame.
        EXPECT_EQ(probe->fixed, 150) << fps << " fps";
        EXPECT_EQ(probe->updates, frames) << fps << " fps";
        EXPECT_EQ(probe->starts, 1);
    }
}

TEST(Scheduler, PausedGameTimeStopsFixedTicksAndGameTimersButNotRealtimeOnes) {
    Engine engine;
    Node* n = engine.sceneRoot()->CreateChild("n");
    auto* probe = n->AddComponent<test::Probe>();
    int game = 0, real = 0;
    n->Every(1.0, [&] { ++game; });
    n->Every(
        1.0, [&] { ++real; }, -1.0, /*realtime=*/true);
    Time::SetTimeScale(0.0f);
    engine.RunFor(2.0);
    EXPECT_EQ(probe->fixed, 0);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 2);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    Time::SetTimeScale(1.0f);
    engine.RunFor(1.0);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 3);
    EXPECT_EQ(probe->fixed, 50);
}

TEST(Scheduler, RepeatingTimersFireOnTheirSecondsAndStopWithTheirNode) {
    struct Case {
        double interval;
        double firstDelay;
        double run;
        std::vector<double> expected;
    };
    // A negative firstDelay means one whole interval. In the third row the calls after the first
    // come at 1.0 and 2.0, so the late first frame does not shift the schedule.
    const Case cases[] = {
        {1.0, -1.0, 3.5, {1.0, 2.0, 3.0}},
        {60.0, -1.0, 185.0, {60.0, 120.0, 180.0}},
        {1.0, 0.0, 2.5, {1.0 / 60.0, 1.0, 2.0}},  // first call on the next frame
        {0.5, 2.0, 3.1, {2.0, 2.5, 3.0}},
    };
    for (const Case& c : cases) {
        Engine engine;
        Node* n = engine.sceneRoot()->CreateChild("timer");
        std::vector<double> fired;
        n->Every(
            c.interval, [&] { fired.push_back(Time::time()); }, c.firstDelay);
        engine.RunFor(c.run);
        ASSERT_EQ(fired.size(), c.expected.size()) << "interval " << c.interval;
        for (size_t i = 0; i < fired.size(); ++i) EXPECT_NEAR(fired[i], c.expected[i], 1e-6);
    }
    Engine engine;
    Node* n = engine.sceneRoot()->CreateChild("timer");
    int calls = 0;
    n->Every(1.0, [&] { ++calls; });
    engine.RunFor(1.0);
    n->Destroy();
    engine.RunFor(3.0);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, InactiveNodesGetNoUpdatesAndHooksPairUp) {
    Engine engine;
    Node* parent = engine.sceneRoot()->CreateChild("parent");
    Node* child = parent->CreateChild("child");
    auto* probe = child->AddComponent<test::Probe>();
    std::vector<std::string> events;
    // The log is attached after Awake and the first enable have run, so the expected events begin
    // with "disable".
    probe->log = &events;
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    engine.RunFrames(2);
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.RunFrames(3);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(probe->disables, 1);
    parent->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(probe->updates, 3);
    EXPECT_EQ(probe->enables, 2);
    parent->Destroy();
    EXPECT_EQ(probe->destroys, 0);  // deferred to the end of the frame
    EXPECT_EQ(engine.sceneRoot()->ChildCount(), 1u);
    engine.RunFrames(1);
    EXPECT_EQ(engine.sceneRoot()->ChildCount(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"disable", "enable", "disable", "destroy"}));
}

}  // namespace
}  // namespace eng
