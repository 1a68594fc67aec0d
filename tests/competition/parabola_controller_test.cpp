/*
 * Flies a reward coin along its arc and checks its path, its timing and the amount held back per
 * currency while it is in the air. Each flight sets its end points first and then calls
 * FollowParabola; the engine is run until the landing effect starts and the landed signal names
 * the currency. Amounts and signal are static, shared by all coins, so a flight has to release its
 * amount even when its node is destroyed midway.
 */
#include "competition/parabola_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/particle_effect.h"

namespace glim {
namespace {

struct Flight : ::testing::Test {
    Flight() {
        canvas = engine.sceneRoot()->CreateUIChild("canvas");
        canvas->SetAnchors({0, 0}, {1, 1});
        canvas->SetSizeDelta({0, 0});
        from = canvas->CreateUIChild("rewardIcon");
        from->SetCanvasPosition({375.0f, 500.0f});
        eng::Node* bar = canvas->CreateChild("cashBarEffect");
        landing = bar->AddComponent<eng::ParticleEffect>();
        // Off at the start, so an emitting effect later can only come from the landing.
        landing->playOnAwake = false;
        bar->SetCanvasPosition({600.0f, 1250.0f});
        coin = canvas->CreateUIChild("coin")->AddComponent<ParabolaController>();
        landedKinds = std::make_unique<eng::Connection>(ParabolaController::landed.Connect(
            [this](const std::string& kind) { heard.push_back(kind); }));
    }
    eng::Engine engine;
    eng::Node* canvas = nullptr;
    eng::Node* from = nullptr;
    eng::ParticleEffect* landing = nullptr;
    ParabolaController* coin = nullptr;
    std::vector<std::string> heard;
    // Declared last and therefore destroyed first, before the heard list that its callback writes
    // to.
    std::unique_ptr<eng::Connection> landedKinds;
};

TEST_F(Flight, TheCoinFollowsTheArcThroughItsGuideAndLandsAfterItsLengthOverSpeed) {
    coin->SetStartPointEndPoint(from, landing);
    coin->FollowParabola("daily_mission", "SOFT", 250);
    // The straight line from (375, 500) to (600, 1250) is 225 across and 750 up, about 783 units;
    // an arc cannot be shorter.
    const float duration = coin->FlightDuration();
    // At least the straight distance, and the arc passes the guide above and left of the start.
    EXPECT_GE(duration * coin->Speed, std::hypot(225.0f, 750.0f));
    bool nearGuide = false;
    for (int k = 0; k <= 100; ++k) {
        const eng::Vec2 p = coin->PointAt(k / 100.0f);
        // The guide is at (325, 600), 50 left of the start and 100 above it. One of the 101
        // samples within 12 units is enough.
        nearGuide = nearGuide || std::hypot(p.x - 325.0f, p.y - 600.0f) < 12.0f;
    }
    EXPECT_TRUE(nearGuide);
    EXPECT_EQ(ParabolaController::AmountInFlight("SOFT"), 250);
    engine.RunFor(duration * 0.5);
    EXPECT_TRUE(coin->Animation);
    EXPECT_TRUE(heard.empty());
    engine.RunFor(duration * 0.5 + 0.05);
    EXPECT_FALSE(coin->Animation);
    EXPECT_TRUE(landing->isEmitting());
    EXPECT_EQ(ParabolaController::AmountInFlight("SOFT"), 0);
    EXPECT_EQ(heard, std::vector<std::string>{"SOFT"});
    EXPECT_FALSE(coin->node()->activeSelf());
}

TEST_F(Flight, TwoFlightsIntoOneBarBothLandAndAGoneScreenHoldsNothingBack) {
    coin->SetStartPointEndPoint(from, landing);
    coin->FollowParabola("normal_result", "SOFT", 100);
    engine.RunFor(0.1);
    // A second flight into the same bar restarts the coin; both amounts are held until it lands.
    coin->SetStartPointEndPoint(from, landing);
    coin->FollowParabola("normal_open_gift", "SOFT", 300);
    // The restart does not drop the first amount: 100 and 300 are both still held.
    EXPECT_EQ(ParabolaController::AmountInFlight("SOFT"), 400);
    engine.RunFor(coin->FlightDuration() + 0.1);
    EXPECT_EQ(ParabolaController::AmountInFlight("SOFT"), 0);

    coin->SetStartPointEndPoint(from, landing);
    coin->FollowParabola("normal_open_gift", "HARD", 5);
    EXPECT_EQ(ParabolaController::AmountInFlight("HARD"), 5);
    coin->node()->Destroy();
    // A short run lets the destruction take effect. The amount is released and the landing still
    // announced, though the coin never arrived.
    engine.RunFor(0.05);
    EXPECT_EQ(ParabolaController::AmountInFlight("HARD"), 0);
    EXPECT_EQ(heard.back(), "HARD");
}

}  // namespace
}  // namespace glim
