#pragma once
// Behaviour attached to a node. The engine calls the hooks from its frame loop:
// Awake when added, OnEnable/OnDisable when the component becomes (in)active in the
// hierarchy, Start before the first Update, Update every frame, FixedUpdate every fixed tick
// (0.02 s), OnDestroy when the node or the component goes away.
#include <cstdint>
#include <string>

namespace eng {

class Node;

// What the draw walk looks for without casting.
enum class ComponentKind : uint8_t {
    Behaviour,
    SpriteRenderer,
    SpriteMask,
    Image,
    Text,
    ParticleEffect,
    Canvas,
    CanvasGroup,
    RectMask,
};

class Component {
  public:
    explicit Component(ComponentKind kind = ComponentKind::Behaviour) : kind_(kind) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* node() const { return node_; }
    ComponentKind kind() const { return kind_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy.
    bool isActiveAndEnabled() const;

    // What `dump` prints for it: the class name without namespaces, and what a script checks
    // (a text, "off" for a switched-off button).
    virtual std::string Describe() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void FixedUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Node;
    Node* node_ = nullptr;
    ComponentKind kind_;
    bool enabled_ = true;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

}  // namespace eng
