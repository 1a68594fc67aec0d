/*
 * Moves a coin along a curve at even speed and keeps count of the amounts still in the air.
 * SetStartPointEndPoint fixes the three points and has to come before FollowParabola, which
 * measures the curve and starts the flight. Update then moves the coin by elapsed time until Land
 * releases the held amounts and emits landed. The count per currency is shared by all coins, while
 * each coin remembers its own part in holding_ so that it gives back just that.
 */
#include "competition/parabola_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/particle_effect.h"
#include "platform/log.h"
#include "services/haptic_manager.h"

namespace glim {

eng::Signal<const std::string&> ParabolaController::landed;
// Sum per currency over all coins; AmountInFlight reads it.
std::map<std::string, int> ParabolaController::inFlight_;

namespace {
// The guide point sits half a model unit left of and one unit above the start (canvas units).
constexpr eng::Vec2 kGuideOffset{-50.0f, 100.0f};
// Samples of the arc for its length.
constexpr int kArcSamples = 64;
// The landing buzz: ten pulses 0.05 s apart.
constexpr int kLandingPulses = 10;
constexpr double kPulseGap = 0.05;

float Distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}
}  // namespace

void ParabolaController::Awake() {
    // The points go under the coin's parent, so they do not travel with the coin. Their order
    // matters: SetStartPointEndPoint fills them by index.
    if (ParabolaRoot == nullptr && node()->parent() != nullptr) {
        ParabolaRoot = node()->parent()->CreateUIChild(node()->name() + "Arc");
        for (const char* point : {"start", "guide", "end"}) ParabolaRoot->CreateUIChild(point);
        ParabolaRoot->SetActive(false);
    }
    node()->SetActive(false);
}

int ParabolaController::AmountInFlight(const std::string& type) {
    auto it = inFlight_.find(type);
    return it == inFlight_.end() ? 0 : it->second;
}

// Without a start node the coin's own position is used, and without a landing effect the arc ends
// where it began. The flight is computed from points_; the nodes under ParabolaRoot only receive
// copies.
void ParabolaController::SetStartPointEndPoint(eng::Node* startPoint,
                                               eng::ParticleEffect* landing) {
    curParticleSystem = landing;
    points_[0] = startPoint ? startPoint->CanvasPosition() : node()->CanvasPosition();
    points_[1] = {points_[0].x + kGuideOffset.x, points_[0].y + kGuideOffset.y};
    points_[2] = landing ? landing->node()->CanvasPosition() : points_[0];
    if (ParabolaRoot != nullptr && ParabolaRoot->ChildCount() >= 3) {
        for (size_t k = 0; k < 3; ++k) ParabolaRoot->Child(k)->SetCanvasPosition(points_[k]);
    }
    node()->SetActive(true);
    node()->SetCanvasPosition(points_[0]);
}

void ParabolaController::FollowParabola(const std::string& placement, const std::string& type,
                                        int value) {
    typeCurrency = type;
    valueCurrency = value;
    placement_ = placement;
    // A value of zero or less still flies but holds nothing back. A second call during a flight
    // restarts the coin and adds to holding_: 100 and then 50 of one currency hold 150 until the
    // one landing.
    if (value > 0) {
        holding_.emplace_back(type, value);
        inFlight_[type] += value;
    }
    BuildArc();
    animationTime = 0.0f;
    Animation = true;
    node()->SetActive(true);
    node()->SetCanvasPosition(points_[0]);
}

// Each weight is 1 at its own point and 0 at the other two, so the curve passes through all three.
// The divisions need guideAt_ strictly between 0 and 1, which BuildArc sees to.
eng::Vec2 ParabolaController::Lagrange(float s) const {
    // The quadratic through the three points, the guide at parameter guideAt_.
    const float s0 = 0.0f, s1 = guideAt_, s2 = 1.0f;
    const float l0 = (s - s1) * (s - s2) / ((s0 - s1) * (s0 - s2));
    const float l1 = (s - s0) * (s - s2) / ((s1 - s0) * (s1 - s2));
    const float l2 = (s - s0) * (s - s1) / ((s2 - s0) * (s2 - s1));
    return {points_[0].x * l0 + points_[1].x * l1 + points_[2].x * l2,
            points_[0].y * l0 + points_[1].y * l1 + points_[2].y * l2};
}

void ParabolaController::BuildArc() {
    const float first = Distance(points_[0], points_[1]);
    const float second = Distance(points_[1], points_[2]);
    // The guide's parameter is its share of the straight distances: 100 and then 300 give 0.25.
    // The clamp keeps it off both ends, where Lagrange would divide by zero; coinciding points
    // give 0.5.
    guideAt_ = first + second > 0.0f ? std::clamp(first / (first + second), 0.1f, 0.9f) : 0.5f;
    // lengths_[k] is the distance travelled up to sample k, so it never decreases and its last
    // entry is the whole arc.
    lengths_.assign(kArcSamples + 1, 0.0f);
    eng::Vec2 previous = Lagrange(0.0f);
    for (int k = 1; k <= kArcSamples; ++k) {
        const eng::Vec2 at = Lagrange(static_cast<float>(k) / kArcSamples);
        lengths_[static_cast<size_t>(k)] =
            lengths_[static_cast<size_t>(k - 1)] + Distance(previous, at);
        previous = at;
    }
}

float ParabolaController::FlightDuration() const {
    if (lengths_.empty() || !(Speed > 0.0f)) return 0.0f;
    return lengths_.back() / Speed;
}

// Equal steps of the curve's parameter are not equal distances, so the wanted length is looked up
// in lengths_. If samples 10 and 11 lie at 100 and 120, a target of 110 gives parameter 10.5 / 64.
eng::Vec2 ParabolaController::PointAt(float t) const {
    if (lengths_.empty() || lengths_.back() <= 0.0f) return points_[2];
    const float target = std::clamp(t, 0.0f, 1.0f) * lengths_.back();
    // The sample span holding that length, then linear within it.
    const auto upper = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    // A target of 0 finds entry 0, which has no span before it; the minimum of 1 keeps k - 1
    // valid.
    const size_t k = std::max<size_t>(1, static_cast<size_t>(upper - lengths_.begin()));
    const float span = lengths_[k] - lengths_[k - 1];
    const float within = span > 0.0f ? (target - lengths_[k - 1]) / span : 0.0f;
    return Lagrange((static_cast<float>(k - 1) + within) / kArcSamples);
}

void ParabolaController::Update(float dt) {
    if (!Animation) return;
    animationTime += dt;
    const float duration = FlightDuration();
    // A zero duration lands at the first update, so the division below never sees it.
    if (animationTime >= duration) {
        Land();
        return;
    }
    node()->SetCanvasPosition(PointAt(animationTime / duration));
}

void ParabolaController::Land() {
    Animation = false;
    node()->SetCanvasPosition(points_[2]);
    // The pulses are scheduled on the parent because the coin's own node is switched off further
    // down.
    if (eng::Node* self = node()->parent()) {
        for (int k = 0; k < kLandingPulses; ++k) {
            self->After(kPulseGap * k, [] { HapticManager::HapticFeedback(); });
        }
    }
    if (curParticleSystem) curParticleSystem->Play();
    plat::Log().debug("Coins of {} {} ({}) landed", valueCurrency, typeCurrency, placement_);
    // Released before landed is emitted, so a bar redrawing on the signal already sees the full
    // balance.
    Release();
    node()->SetActive(false);
    landed.Emit(typeCurrency);
}

void ParabolaController::Release() {
    for (const auto& [type, value] : holding_) {
        int& held = inFlight_[type];
        // Never below zero, whatever the shared count holds.
        held = std::max(0, held - value);
    }
    holding_.clear();
}

void ParabolaController::OnDestroy() {
    // The amounts were paid already: a screen left mid-flight only stops holding them back.
    const bool held = !holding_.empty();
    const std::string type = typeCurrency;
    Release();
    if (held) landed.Emit(type);
}

}  // namespace glim
