#pragma once
// A node of the scene tree: name, active flag, transform, colour, ordered children,
// components, and the tweens, timers and sequences it owns.
//
// Coordinates are y up. A node without a rect (a world node) has its position in units of its
// parent; top-level world nodes sit in world units (100 canvas pixels per unit, origin at the
// canvas centre). A UI node has a RectTransform and is laid out against its parent's rect — or
// the whole canvas when its parent is not a UI node.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/rect_transform.h"
#include "engine/sequence.h"
#include "engine/tween.h"

namespace eng {

class Node;

// A weak reference: turns null once the node is destroyed. Safe to keep in callbacks.
class NodeRef {
  public:
    NodeRef() = default;
    explicit NodeRef(Node* node);
    Node* get() const { return alive_.expired() ? nullptr : node_; }
    Node* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    Node* node_ = nullptr;
    std::weak_ptr<void> alive_;
};

using SequenceId = uint64_t;
using TimerId = uint64_t;
using TweenId = uint64_t;

class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- identity -------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // A text path from the scene root, "Canvas/popupResult/btnClose" (for logs and reports).
    std::string Path() const;
    // Unique for the process, never reused.
    uint64_t id() const { return id_; }

    // ---- hierarchy ------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    // Child by position; nullptr (and one log line) when out of range.
    Node* Child(size_t index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Takes ownership; index < 0 appends. Returns the child.
    Node* AddChild(std::unique_ptr<Node> child, int index = -1);
    Node* CreateChild(std::string name, int index = -1);
    // A new UI child with a rect.
    Node* CreateUIChild(std::string name, int index = -1);
    // Removes this node from its parent and hands it over.
    std::unique_ptr<Node> Detach();
    // Moves this node under another parent (ownership moves with it).
    void SetParent(Node* newParent, int index = -1);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Name path below this node: "a/b/c"; a segment "#2" means the child at position 2.
    // nullptr when any step is missing. Nodes waiting for destruction still count.
    Node* Find(std::string_view path) const;
    // First node named `name` in depth-first order below (not including) this node.
    Node* FindDeep(std::string_view name) const;
    bool IsDescendantOf(const Node* ancestor) const;
    Node* Root();

    // ---- active -------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- transform ----------------------------------------------------------------------
    // Local position. For UI nodes this is the laid-out pivot position in the parent's rect;
    // setting it shifts the anchored position by the difference.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    Vec2 scale() const { return scale_; }
    void SetScale(Vec2 s) { scale_ = s; }
    void SetScale(float s) { scale_ = {s, s}; }
    // Degrees, counter-clockwise.
    float rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }

    // Local-to-canvas transform (canvas: pixels, y up, origin bottom-left).
    Affine CanvasTransform() const;
    // Canvas position of the node's origin (its pivot for UI nodes).
    Vec2 CanvasPosition() const;
    void SetCanvasPosition(Vec2 p);
    // World units (origin at the canvas centre): what world nodes use.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    // The centre of the node on screen in screen points (y down): the rect centre for UI nodes,
    // the origin for others. What a scripted tap aims at.
    Vec2 ScreenCentre() const;

    // ---- UI rect -------------------------------------------------------------------------
    bool IsUI() const { return rect_ != nullptr; }
    // Gives the node a rect (no-op if it has one). Returns it.
    RectTransform& MakeUI();
    // nullptr for world nodes.
    RectTransform* rect() { return rect_.get(); }
    const RectTransform* rect() const { return rect_.get(); }
    // Convenience setters; each makes the node a UI node.
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 p);
    Vec2 anchoredPosition() const;
    void SetSizeDelta(Vec2 size);
    // Laid-out size in reference units (zero for world nodes).
    Vec2 RectSize() const;
    // The laid-out rect in the node's own local coordinates (origin at the pivot).
    RectF LocalRect() const;
    // Axis-aligned bounds of the rect on screen (screen points, y down).
    RectF ScreenRect() const;

    // ---- colour ---------------------------------------------------------------------------
    // Multiplies down the tree (children inherit it), together with CanvasGroup alpha.
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // Product of the colours and canvas-group alphas from the root down to this node.
    Color WorldColor() const;

    // ---- components -----------------------------------------------------------------------
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Every T at and below this node, in depth-first order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents<T>(includeInactive, out);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Removes (and destroys) one component now.
    void RemoveComponent(Component* c);

    // ---- lifetime -------------------------------------------------------------------------
    // Marks the node for destruction at the end of the frame. From this call on, its
    // sequences, tweens and timers never run again and its components get no more updates.
    void Destroy();
    bool destroyed() const { return destroyPending_; }
    // Survive scene loads: moves the node to the engine's persistent root.
    void DontDestroyOnLoad();
    // A token that expires when the node is deleted.
    std::weak_ptr<void> AliveToken() const { return alive_; }
    NodeRef Ref() { return NodeRef(this); }

    // ---- sequences ------------------------------------------------------------------------
    // Starts at once (runs to its first wait). Cancelled when this node is destroyed, and
    // when it is deactivated unless keepWhenInactive.
    SequenceId StartSequence(Sequence seq, bool keepWhenInactive = false);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;
    size_t RunningSequenceCount() const;

    // ---- timers ---------------------------------------------------------------------------
    // Calls fn every `interval` seconds (first call after firstDelay, default one interval).
    // Game time unless realtime. Timers keep running while the node is inactive.
    TimerId Every(double interval, std::function<void()> fn, double firstDelay = -1.0,
                  bool realtime = false);
    TimerId After(double delay, std::function<void()> fn, bool realtime = false);
    void CancelTimer(TimerId id);
    void CancelTimers();

    // ---- tweens ---------------------------------------------------------------------------
    // The node owns the tween; the id stops that one tween (0 when refused).
    // Tweens keep running while the node is inactive (a closing popup deactivates at the end).
    TweenId RunTween(TweenPtr tween);
    // Drops one tween without calling its callback; with complete, jumps it to its end value
    // first (still no callback). Unknown or finished ids do nothing.
    void StopTween(TweenId id, bool complete = false);
    bool IsTweenRunning(TweenId id) const;
    // StopTween for every tween of the node.
    void KillTweens(bool complete = false);
    size_t RunningTweenCount() const;

    // ---- engine side ----------------------------------------------------------------------
    // One frame of this node's own work: Start/Update of components (when active), then
    // sequences, timers and tweens. Does not recurse.
    void StepFrame(float dt, float unscaledDt);
    void StepFixed(float dt);
    // Runs OnDisable/OnDestroy for the subtree and cancels its work (before deletion).
    void TearDown();
    // Layout of UI nodes: the reference rect children resolve against (in local coordinates).
    RectF ChildReferenceRect() const;
    // Tree order counter used by sorting; bumped whenever the tree changes.
    static uint64_t TreeVersion();

    // A one-line description: name, active state, components (for dump output).
    std::string Describe() const;

  private:
    template <typename T>
    void CollectComponents(bool includeInactive, std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf()) ch->CollectComponents<T>(includeInactive, out);
    }
    struct Jobs;
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void NotifyEnable(bool enable);
    Jobs& jobs();
    void CancelWork();
    Vec2 LocalPositionFromRect() const;
    Affine LocalTransform() const;

    std::string name_;
    uint64_t id_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<RectTransform> rect_;
    std::unique_ptr<Jobs> jobs_;
    std::shared_ptr<char> alive_;
    Vec2 position_{0.0f, 0.0f};
    Vec2 scale_{1.0f, 1.0f};
    float rotation_ = 0.0f;
    Color color_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

// Engine side: frees components removed during the frame.
void FreeRemovedComponents();

}  // namespace eng
