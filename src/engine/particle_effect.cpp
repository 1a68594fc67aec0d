/*
 * Simulates particles in a capped list. Play starts the clock and emits the burst; Update then
 * ages, moves and removes particles before emitting new ones at the steady rate. Stopping ends
 * emission, while live particles fly on until their lifetime runs out unless they are cleared.
 * Colour and size are not stored as they change but worked out from age over lifetime.
 */
#include "engine/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/comfort.h"
#include "engine/random.h"

namespace eng {

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    emitting_ = true;
    emitClock_ = 0.0f;
    emitCarry_ = 0.0f;
    if (Comfort::reducedMotion()) return;
    // Particles from an earlier Play stay and count: with a cap of 50 and 45 alive, a burst of 10
    // emits 5.
    int room = maxParticles - static_cast<int>(particles_.size());
    for (int i = 0; i < std::min(burst, room); ++i) Emit();
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEffect::Emit() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& r = random ? *random : Random::Default();
    // Degrees to radians; angle 90 with spread 15 gives directions from 75 to 105 degrees. The
    // starting point uses its own angle, so particles needn't fly away from the centre.
    float a = (angle + r.Range(-spread, spread)) * std::numbers::pi_v<float> / 180.0f;
    float speed = r.Range(speedMin, speedMax);
    float dist = radius > 0.0f ? r.Range(0.0f, radius) : 0.0f;
    float pa = r.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    Particle p;
    p.position = {std::cos(pa) * dist, std::sin(pa) * dist};
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    p.age = 0.0f;
    // The floor keeps the age/lifetime division in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(0.01f, r.Range(lifetimeMin, lifetimeMax));
    p.size = 1.0f;
    p.rotation = 0.0f;
    particles_.push_back(p);
}

Color ParticleEffect::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return {colorStart.r + (colorEnd.r - colorStart.r) * t,
            colorStart.g + (colorEnd.g - colorStart.g) * t,
            colorStart.b + (colorEnd.b - colorStart.b) * t,
            colorStart.a + (colorEnd.a - colorStart.a) * t};
}

float ParticleEffect::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return sizeStart + (sizeEnd - sizeStart) * t;
}

void ParticleEffect::Update(float dt) {
    // With reduced motion nothing flies, but the effect keeps its clock: a looping one shows
    // again once the player turns motion back on.
    const bool still = Comfort::reducedMotion();
    if (still) particles_.clear();
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in a particle's first step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    emitClock_ += dt;
    // Fractions carry over between frames: 10 per second over 0.25 s gives 2.5, so 2 are emitted
    // and 0.5 waits.
    emitCarry_ += emissionRate * dt;
    if (emitCarry_ >= 1.0f) {
        // Counted, not stepped down one by one: past 2^24 subtracting one leaves a float as it
        // was. What the cap has no room for is dropped.
        float due = std::floor(emitCarry_);
        emitCarry_ -= due;
        double room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
        // The minimum is taken in double before the cast, since a huge due count would not fit an
        // int.
        int n = still ? 0 : static_cast<int>(std::min(static_cast<double>(due), room));
        for (int i = 0; i < n; ++i) Emit();
    }
    if (emitClock_ >= duration) {
        if (loop) {
            // Keeps the overshoot: a clock of 4.5 with duration 2 becomes 0.5. The lower bound
            // avoids a modulo by zero, which would give NaN.
            emitClock_ = std::fmod(emitClock_, std::max(duration, 1e-3f));
        } else {
            emitting_ = false;
        }
    }
}

}  // namespace eng
