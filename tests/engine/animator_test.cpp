/*
 * Steps an Engine through simulated time and compares Animator and ParticleEffect state with
 * values worked out by hand. The animator tests parse a controller from JSON, attach it to a node
 * tree and read the animated properties back from the nodes. The particle tests set an effect's
 * fields directly and count live particles after each stretch of time. Simulated time adds up
 * across RunFor calls within a test, so inserting or resizing one shifts the expectations after
 * it.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/random.h"

namespace eng {
namespace {

// Keys are [time, value] pairs. Open has neither "loop" nor "duration", so its length comes from
// its last key, 0.5, and "next" hands over to Idle.
const char* kController = R"({
  "default": "Idle",
  "triggers": {"open": "Open"},
  "clips": [
    {"name": "Idle", "loop": true, "duration": 1.0,
     "tracks": [{"path": "", "property": "rotation", "keys": [[0, 0], [0.5, 10], [1, 0]]}]},
    {"name": "Open", "next": "Idle",
     "tracks": [{"path": "panel", "property": "scale", "keys": [[0, 0], [0.5, 1]]},
                {"path": "panel/badge", "property": "active", "keys": [[0, 0], [0.25, 1]]},
                {"path": "", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}]}
  ]
})";

TEST(Animator, TriggersPlayDataClipsThenFallBackToTheNextClip) {
    Engine engine;
    Node* n = engine.sceneRoot()->CreateChild("popup");
    Node* panel = n->CreateChild("panel");
    Node* badge = panel->CreateChild("badge");
    badge->SetActive(false);
    std::string error;
    auto ctl = AnimatorController::FromJson(nlohmann::json::parse(kController), &error);
    ASSERT_TRUE(error.empty()) << error;
    auto* anim = n->AddComponent<Animator>();
    anim->controller = ctl;
    std::vector<std::string> ended;
    Connection clipEnds =
        anim->onClipEnd.Connect([&](const std::string& c) { ended.push_back(c); });

    engine.RunFor(0.25);  // Idle, a quarter in: rotation halfway up to 10
    EXPECT_EQ(anim->currentClip(), "Idle");
    EXPECT_NEAR(n->rotation(), 5.0f, 0.2f);

    anim->SetTrigger("open");
    // The trigger applies the new clip's first key at once, before the engine steps again.
    EXPECT_FLOAT_EQ(panel->scale().x, 0.0f);
    engine.RunFor(0.25);
    EXPECT_NEAR(panel->scale().x, 0.5f, 1e-3);
    EXPECT_TRUE(badge->activeSelf());  // steps, not blends
    // Open has now run 0.25 + 0.3 = 0.55 s, past its 0.5 s end. Scale and alpha keep their last
    // values because Idle only has a rotation track.
    engine.RunFor(0.3);
    EXPECT_FLOAT_EQ(panel->scale().x, 1.0f);
    EXPECT_FLOAT_EQ(n->alpha(), 1.0f);
    EXPECT_EQ(anim->currentClip(), "Idle");
    // Idle was cut short by the trigger at 0.25 s, and that does not count as a clip end.
    EXPECT_EQ(ended, (std::vector<std::string>{"Open"}));

    anim->SetTrigger("nope");  // unknown trigger: logged, nothing changes
    EXPECT_EQ(anim->currentClip(), "Idle");
}

TEST(Animator, BadTrackIsReportedAndTheRestKept) {
    std::string error;
    auto ctl = AnimatorController::FromJson(nlohmann::json::parse(R"({"clips": [{"name": "A",
        "tracks": [{"property": "wobble", "keys": [[0, 1]]}, {"property": "x", "keys": [[0, 1], [2, 3]]}]}]})"),
                                            &error);
    EXPECT_NE(error.find("bad track property"), std::string::npos);
    ASSERT_NE(ctl->Clip("A"), nullptr);
    // Only the "x" track is left, and its last key at 2 gives the clip its duration.
    EXPECT_EQ(ctl->Clip("A")->tracks.size(), 1u);
    EXPECT_FLOAT_EQ(ctl->Clip("A")->duration, 2.0f);

    error.clear();  // a field of the wrong type is an error, not a crash
    ctl = AnimatorController::FromJson(nlohmann::json::parse(R"({"default": 3, "clips": []})"),
                                       &error);
    EXPECT_FALSE(error.empty());
    // A controller comes back even on failure, so the error text, not the pointer, tells whether
    // loading worked.
    EXPECT_NE(ctl, nullptr);
}

TEST(ParticleEffect, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    Engine engine;
    Random seeded(3);
    Node* n = engine.sceneRoot()->CreateChild("sparkles");
    auto* fx = n->AddComponent<ParticleEffect>();
    fx->random = &seeded;
    fx->emissionRate = 30.0f;
    // Equal bounds give every particle the same lifetime, which makes the counts below
    // predictable.
    fx->lifetimeMin = fx->lifetimeMax = 0.5f;
    fx->duration = 1.0f;
    fx->loop = false;
    fx->colorStart = {1, 1, 1, 1};
    fx->colorEnd = {1, 1, 1, 0};
    // 30 per second for 0.4 s gives 12, and none is old enough to die yet.
    engine.RunFor(0.4);
    EXPECT_NEAR(static_cast<double>(fx->particles().size()), 12.0, 1.0);
    engine.RunFor(0.4);  // steady state: half a second's worth alive
    EXPECT_NEAR(static_cast<double>(fx->particles().size()), 15.0, 1.0);
    for (auto& p : fx->particles()) {
        EXPECT_LT(p.age, p.lifetime);
        EXPECT_NEAR(fx->ColorOf(p).a, 1.0f - p.age / p.lifetime, 1e-5);
    }
    // Emission stops at 1.0 s and the last particle dies by about 1.5 s, well before the 1.8 s
    // reached here.
    engine.RunFor(1.0);  // emission over, the last ones fade out
    EXPECT_TRUE(fx->particles().empty());
    EXPECT_FALSE(fx->IsAlive());
}

TEST(ParticleEffect, HugeRatesAndBurstsStopAtTheCap) {
    Engine engine;
    Node* n = engine.sceneRoot()->CreateChild("sparkles");
    auto* fx = n->AddComponent<ParticleEffect>();
    fx->maxParticles = 50;
    // Ten seconds outlasts the test, so no death can hide a count that went over the cap.
    fx->lifetimeMin = fx->lifetimeMax = 10.0f;
    fx->burst = std::numeric_limits<int>::max();
    fx->Play();
    EXPECT_EQ(fx->particles().size(), 50u);
    fx->Stop(true);
    // Without a burst, the second fill has to come from the emission rate alone.
    fx->burst = 0;
    fx->emissionRate = 1e30f;  // a frame's share no float can count down one by one
    fx->Play();
    engine.RunFrames(2);
    EXPECT_EQ(fx->particles().size(), 50u);
}

}  // namespace
}  // namespace eng
