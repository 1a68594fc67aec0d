/*
 * Runs coroutines owned by nodes and checks on which frame they resume, and when they must not
 * resume at all. Small scripts wait for seconds, frames, real time or a predicate and leave marks
 * or counts behind, while the tests advance the engine by exact amounts and compare. The rest is
 * about ownership: a sequence ends with its node or an ancestor, and with deactivation unless it
 * was started to be kept. Scripts write through raw pointers, so the targets must live as long as
 * the sequence can run.
 */
#include "engine/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace eng {
namespace {

// The two vectors grow together, so times[i] is the game time at which steps[i] was marked.
struct Trace {
    std::vector<std::string> steps;
    std::vector<double> times;
    void Mark(std::string s) {
        steps.push_back(std::move(s));
        times.push_back(Time::time());
    }
};

Sequence Child(Trace* t) {
    t->Mark("child start");
    co_await Wait(0.5);
    t->Mark("child end");
}

Sequence Script(Trace* t) {
    t->Mark("begin");
    co_await Wait(1.5);
    t->Mark("after wait");
    co_await WaitFrames(1);
    t->Mark("after frame");
    // Awaiting another sequence runs it to its end first, so "after child" cannot come before
    // "child end".
    co_await Child(t);
    t->Mark("after child");
}

TEST(Sequences, StepsRunAtTheSecondsAndFramesTheyWaitFor) {
    Engine engine;
    Trace t;
    Node* n = engine.sceneRoot()->CreateChild("owner");
    SequenceId id = n->StartSequence(Script(&t));
    // Runs at once up to its first wait.
    ASSERT_EQ(t.steps, (std::vector<std::string>{"begin"}));
    // At 60 frames a second, 89 frames make about 1.483 seconds, just short of the wait; the
    // ninetieth reaches 1.5.
    engine.RunFrames(89);
    EXPECT_EQ(t.steps.size(), 1u);
    engine.RunFrames(1);  // t = 1.5
    ASSERT_EQ(t.steps.size(), 2u);
    EXPECT_EQ(t.steps[1], "after wait");
    EXPECT_NEAR(t.times[1], 1.5, 1e-6);
    engine.RunFor(2.0);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"begin", "after wait", "after frame",
                                                 "child start", "child end", "after child"}));
    EXPECT_NEAR(t.times[2], 1.5 + 1.0 / 60.0, 1e-6);
    // The child's wait counts from the moment it starts, not from the start of the outer script.
    EXPECT_NEAR(t.times[4] - t.times[3], 0.5, 1e-6);
    EXPECT_FALSE(n->IsSequenceRunning(id));
}

// Never returns by itself; only its owner being destroyed or deactivated ends it.
Sequence Counter(int* ticks) {
    for (;;) {
        co_await Wait(0.25);
        ++*ticks;
    }
}

Sequence DestroysItsOwner(Node* owner, int* after) {
    co_await Wait(0.1);
    // The body is still running when its owner goes, so it carries on to the next co_await. That
    // wait is the one that must never resume.
    owner->Destroy();
    co_await WaitFrames(1);
    ++*after;  // must never run
}

TEST(Sequences, DestroyingTheOwnerMidWaitNeverResumesIt) {
    Engine engine;
    int ticks = 0, after = 0;
    Node* parent = engine.sceneRoot()->CreateChild("parent");
    Node* child = parent->CreateChild("child");
    child->StartSequence(Counter(&ticks));
    Node* self = engine.sceneRoot()->CreateChild("self");
    self->StartSequence(DestroysItsOwner(self, &after));
    engine.RunFor(0.6);
    // Ticks fall at 0.25 and 0.5 seconds; the third, due at 0.75, is pending when the ancestor is
    // destroyed.
    EXPECT_EQ(ticks, 2);
    parent->Destroy();  // destroying an ancestor stops it too
    engine.RunFor(2.0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.sceneRoot()->ChildCount(), 0u);
}

TEST(Sequences, DeactivationCancelsUnlessKeptAndInactiveNodesCannotStartOne) {
    Engine engine;
    int stopped = 0, kept = 0, late = 0;
    Node* n = engine.sceneRoot()->CreateChild("n");
    n->StartSequence(Counter(&stopped));
    n->StartSequence(Counter(&kept), /*keepWhenInactive=*/true);
    engine.RunFor(0.5);
    n->SetActive(false);
    // An id of 0 means that nothing was started, and reactivating the node later does not start it
    // either.
    EXPECT_EQ(n->StartSequence(Counter(&late)), 0u);
    engine.RunFor(0.5);
    n->SetActive(true);
    engine.RunFor(0.5);
    EXPECT_EQ(stopped, 2);
    // The kept counter runs through all 1.5 seconds, inactive time included: 1.5 / 0.25 = 6. The
    // other one stops at 0.5 seconds with 2 and is not revived by reactivation.
    EXPECT_EQ(kept, 6);
    EXPECT_EQ(late, 0);
}

Sequence Waits(Trace* t) {
    co_await WaitRealtime(1.0);
    t->Mark("realtime");
    co_await Wait(1.0);
    t->Mark("game");
}

TEST(Sequences, RealtimeWaitsRunWhileThePauseHoldsGameWaits) {
    Engine engine;
    Trace t;
    Node* n = engine.sceneRoot()->CreateChild("n");
    Time::SetTimeScale(0.0f);
    n->StartSequence(Waits(&t));
    engine.RunFor(5.0);
    // The real-time wait ends after one second. The game wait that follows gains nothing from the
    // other four while the scale is 0, so it still needs its full second afterwards.
    EXPECT_EQ(t.steps, (std::vector<std::string>{"realtime"}));
    Time::SetTimeScale(1.0f);
    engine.RunFor(1.0);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"realtime", "game"}));
}

Sequence UntilFlag(const bool* flag, int* done) {
    co_await WaitUntil([flag] { return *flag; });
    ++*done;
}

TEST(Sequences, WaitUntilResumesOnTheFirstFrameThePredicateHolds) {
    Engine engine;
    bool flag = false;
    int done = 0;
    Node* n = engine.sceneRoot()->CreateChild("n");
    n->StartSequence(UntilFlag(&flag, &done));
    engine.RunFrames(10);
    EXPECT_EQ(done, 0);
    flag = true;
    engine.RunFrames(1);
    EXPECT_EQ(done, 1);
    bool already = true;
    // A predicate that is already true does not suspend the script, so it finishes inside
    // StartSequence.
    n->StartSequence(UntilFlag(&already, &done));  // holds at once: no frame needed
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

Sequence DestroyParentThenWait(Node* parent, int* after) {
    co_await Wait(0.2);
    parent->Destroy();
    co_await Wait(0.2);
    ++*after;
}

// Each kind of owned work may destroy the node it belongs to (or an ancestor) from inside its
// own callback; nothing of that node runs afterwards and nothing touches freed memory.
TEST(Sequences, WorkMayDestroyItsOwnNodeFromInsideItsCallback) {
    // The last argument of each start function counts work that may or may not be allowed: the
    // timer's one firing is expected, the steps after a destruction are not.
    struct Case {
        const char* what;
        std::function<void(Node* self, Node* parent, int* after)> start;
        int expectedAfter;
    };
    const Case cases[] = {
        {"timer",
         [](Node* self, Node*, int* after) {
             // A surviving timer would fire about five times in the second that is run, so a count
             // of 1 shows that it stopped.
             self->Every(0.2, [self, after] {
                 ++*after;
                 self->Destroy();
             });
         },
         1},
        {"tween",
         [](Node* self, Node*, int* after) {
             // The first tween's OnDone destroys the node between two links of the chain, so the
             // call that comes next must be dropped.
             self->RunTween(
                 tween::Chain(tween::MoveTo({1, 1}, 0.2f).OnDone([self] { self->Destroy(); }),
                              tween::Call([after] { ++*after; })));
         },
         0},
        {"sequence on a child",
         [](Node* self, Node* parent, int* after) {
             self->StartSequence(DestroyParentThenWait(parent, after));
         },
         0},
    };
    for (const Case& c : cases) {
        Engine engine;
        Node* parent = engine.sceneRoot()->CreateChild("parent");
        Node* self = parent->CreateChild("self");
        int after = 0;
        c.start(self, parent, &after);
        engine.RunFor(1.0);
        EXPECT_EQ(after, c.expectedAfter) << c.what;
        EXPECT_EQ(engine.Resolve("self"), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace eng
