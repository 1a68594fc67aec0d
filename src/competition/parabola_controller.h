#pragma once
// The currency flight: a coin flies along an arc from where a reward is shown into a currency
// bar. It only SHOWS an amount the caller has already paid (CreditCurrency): while the coin is
// in the air the amount counts as "in flight", so a bar can show the balance without it and
// count up when it lands. Leaving the screen mid-flight loses nothing; two flights into one bar
// both land.
//
//   CreditCurrency("SOFT", 250, "daily_mission");           // paid and reported now
//   flight->SetStartPointEndPoint(rewardIcon, cashBarEffect);
//   flight->FollowParabola("daily_mission", "SOFT", 250);   // the coin shows it
//   bar text: game->softCurrencyChanged() - ParabolaController::AmountInFlight("SOFT")
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/signal.h"

namespace eng {
class Node;
class ParticleEffect;
}  // namespace eng

namespace glim {

class ParabolaController : public eng::Component {
  public:
    // Canvas units per second along the arc.
    float Speed = 1400.0f;
    // Its first three children are the arc's start, guide and end points (canvas positions);
    // made under the coin's parent when the layout has none.
    eng::Node* ParabolaRoot = nullptr;
    // Flying.
    bool Animation = false;
    float animationTime = 0.0f;
    // Plays where the coin lands.
    eng::ParticleEffect* curParticleSystem = nullptr;
    std::string typeCurrency;
    int valueCurrency = 0;

    // The arc from `startPoint` (guide above and left of it) to the landing effect.
    void SetStartPointEndPoint(eng::Node* startPoint, eng::ParticleEffect* landing);
    // Flies `value` of `type` ("SOFT" or "HARD"), already paid for `placement`.
    void FollowParabola(const std::string& placement, const std::string& type, int value);
    // Seconds a flight along the current arc takes: its length over Speed.
    float FlightDuration() const;
    // The point at fraction t of the arc's length (canvas units).
    eng::Vec2 PointAt(float t) const;

    // Paid amounts of a currency whose coins are still in the air.
    static int AmountInFlight(const std::string& type);
    // A coin landed (bars redraw).
    static eng::Signal<const std::string&> landed;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    eng::Vec2 Lagrange(float s) const;
    void BuildArc();
    void Land();
    void Release();

    eng::Vec2 points_[3];
    float guideAt_ = 0.5f;
    std::vector<float> lengths_;
    std::string placement_;
    // What this coin holds back from the bars: every flight not landed yet.
    std::vector<std::pair<std::string, int>> holding_;
    static std::map<std::string, int> inFlight_;
};

}  // namespace glim
