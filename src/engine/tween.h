#pragma once
// Tweens compose like actions: each one is start / step(dt) / done. Moves, scales, fades and
// colours animate a node; Chain and Parallel build bigger ones from smaller ones.
//
//   node->RunTween(eng::tween::ScaleTo(1.0f, 0.4f).WithEase(eng::Ease::OutBack)
//                      .OnDone([] { ... }));
//
// A tween belongs to the node that runs it; destroying the node (or KillTweens) drops its
// tweens without calling their completion callbacks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ease.h"
#include "engine/geometry.h"

namespace eng {

class Node;

class Tween {
  public:
    virtual ~Tween() = default;

    // Builder-style settings; they return this so calls chain.
    Tween* SetEase(Ease ease) {
        ease_ = ease;
        return this;
    }
    Tween* SetDelay(float seconds) {
        delay_ = seconds;
        return this;
    }
    // Runs on real time instead of game time (keeps moving while the game is paused).
    Tween* SetRealtime(bool realtime = true) {
        realtime_ = realtime;
        return this;
    }
    Tween* OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return this;
    }

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    bool realtime() const { return realtime_; }
    bool done() const { return done_; }

    // Advance by dt; returns the part of dt left over once the tween has finished.
    // Completion callbacks run from here, after the end value is applied.
    float Step(Node* target, float dt);
    // Jump to the end value (no callback).
    void Finish(Node* target);
    // Stop for good: no further steps or callbacks, even later in the current step.
    virtual void Kill() { killed_ = true; }
    bool killed() const { return killed_; }

  protected:
    explicit Tween(float duration) : duration_(duration) {}
    // Capture start values (called once, when the delay is over).
    virtual void OnStart(Node* /*target*/) {}
    // Apply eased progress p (may leave [0,1] with overshooting easings).
    virtual void Apply(Node* /*target*/, float /*p*/) {}
    // Containers override to drive their children with raw time.
    virtual float Advance(Node* target, float dt);
    // Jump to the end value without callbacks.
    virtual void OnFinish(Node* target);

    float duration_;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    float waited_ = 0.0f;
    Ease ease_ = Ease::Linear;
    bool realtime_ = false;
    bool started_ = false;
    bool done_ = false;
    bool killed_ = false;
    std::function<void()> onComplete_;
};

// An owning tween pointer whose settings chain on temporaries:
//   tween::ScaleTo(1.0f, 0.4f).WithEase(Ease::OutBack).OnDone([] { ... })
class TweenPtr : public std::unique_ptr<Tween> {
  public:
    using std::unique_ptr<Tween>::unique_ptr;
    TweenPtr(std::unique_ptr<Tween> p) : std::unique_ptr<Tween>(std::move(p)) {}  // NOLINT
    TweenPtr&& WithEase(Ease ease) && {
        get()->SetEase(ease);
        return std::move(*this);
    }
    TweenPtr&& WithDelay(float seconds) && {
        get()->SetDelay(seconds);
        return std::move(*this);
    }
    TweenPtr&& Realtime(bool on = true) && {
        get()->SetRealtime(on);
        return std::move(*this);
    }
    TweenPtr&& OnDone(std::function<void()> fn) && {
        get()->OnComplete(std::move(fn));
        return std::move(*this);
    }
};

namespace tween {

// Local position (UI nodes: their computed local position).
TweenPtr MoveTo(Vec2 position, float seconds);
TweenPtr MoveBy(Vec2 delta, float seconds);
// UI anchored position.
TweenPtr AnchorMoveTo(Vec2 anchoredPosition, float seconds);
TweenPtr ScaleTo(Vec2 scale, float seconds);
TweenPtr ScaleTo(float scale, float seconds);
TweenPtr RotateTo(float degrees, float seconds);
// The node's CanvasGroup alpha when it has one, else the node's own alpha.
TweenPtr FadeTo(float alpha, float seconds);
// The colour of the node's graphic (sprite renderer, image or text), else the node colour.
TweenPtr ColorTo(Color color, float seconds);
TweenPtr Delay(float seconds);
TweenPtr Call(std::function<void()> fn);
// A general value animation: fn receives eased progress every step.
TweenPtr Custom(float seconds, std::function<void(Node*, float)> fn);
// One after another / all at once (ends with the longest).
TweenPtr Chain(std::vector<TweenPtr> steps);
TweenPtr Parallel(std::vector<TweenPtr> parts);

// Variadic helpers: Chain(MoveTo(...), Call(...)).
template <typename... T>
TweenPtr Chain(TweenPtr first, T&&... rest) {
    std::vector<TweenPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<T>(rest)), ...);
    return Chain(std::move(v));
}
template <typename... T>
TweenPtr Parallel(TweenPtr first, T&&... rest) {
    std::vector<TweenPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<T>(rest)), ...);
    return Parallel(std::move(v));
}

}  // namespace tween
}  // namespace eng
