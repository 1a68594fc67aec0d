#pragma once
// A simple particle emitter defined in data. Particles live in the node's local space; the
// renderer draws each as the sprite (or a square) at its position, size and colour.
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/sorting_layers.h"
#include "engine/sprite.h"

namespace eng {

class Random;

class ParticleEffect : public Component {
  public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
    };

    ParticleEffect() : Component(ComponentKind::ParticleEffect) {}

    SpritePtr sprite;
    // Particles per second while emitting, plus a burst on Play.
    float emissionRate = 10.0f;
    int burst = 0;
    int maxParticles = 100;
    // Emission time; loops when loop is set.
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    // Local units per second.
    float speedMin = 1.0f, speedMax = 1.0f;
    // Emission direction (degrees, counter-clockwise from +x) and spread either side.
    float angle = 90.0f;
    float spread = 180.0f;
    // Emitted within this radius of the origin.
    float radius = 0.0f;
    float sizeStart = 0.2f, sizeEnd = 0.2f;
    Color colorStart, colorEnd{1, 1, 1, 0};
    Vec2 gravity{0.0f, 0.0f};
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Play();
    void Stop(bool clear = false);
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour of a particle by its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // Source of randomness (default: Random::Default()).
    Random* random = nullptr;

    void Awake() override;
    void Update(float dt) override;

  private:
    void Emit();
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitClock_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace eng
