/*
 * Animates node properties over time, alone or combined in chains and parallel groups. Step
 * handles the delay, the one-time OnStart and the completion callback, and leaves the motion to
 * Advance, which turns elapsed time into eased progress for Apply. Step and Advance return the
 * time they did not use, so a chain can pass it to the following step within the same frame.
 * Callbacks may kill a tween or destroy its node, so both are checked after user code could have
 * run.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/canvas_group.h"
#include "engine/comfort.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"

namespace eng {
namespace {

// Frame times are float sums (24 x 1/60 is a hair under 0.4): this much short counts as there.
constexpr float kTimeSlack = 1e-5f;

Vec2 Lerp(Vec2 a, Vec2 b, float p) {
    return a + (b - a) * p;
}
float Lerp(float a, float b, float p) {
    return a + (b - a) * p;
}
Color Lerp(Color a, Color b, float p) {
    return {Lerp(a.r, b.r, p), Lerp(a.g, b.g, p), Lerp(a.b, b.b, p), Lerp(a.a, b.a, p)};
}

// The first match wins: sprite renderer, then image, then text. nullptr tells the caller to use
// the node's own colour.
Color* GraphicColor(Node* n) {
    if (auto* s = n->GetComponent<SpriteRenderer>()) return &s->color;
    if (auto* i = n->GetComponent<Image>()) return &i->color;
    if (auto* t = n->GetComponent<Text>()) return &t->color;
    return nullptr;
}

class MoveTween : public Tween {
  public:
    MoveTween(Vec2 v, float d, bool relative) : Tween(d), v_(v), relative_(relative) {}
    // The start is read when the tween first runs, not when it is built, so a move later in a
    // chain begins where the earlier steps left the node. A relative move fixes its target here
    // too: from (10, 0) by (5, 0) ends at (15, 0).
    void OnStart(Node* n) override {
        from_ = n->position();
        to_ = relative_ ? from_ + v_ : v_;
    }
    void Apply(Node* n, float p) override { n->SetPosition(Lerp(from_, to_, p)); }

  private:
    Vec2 v_, from_, to_;
    bool relative_;
};

class AnchorMoveTween : public Tween {
  public:
    AnchorMoveTween(Vec2 to, float d) : Tween(d), to_(to) {}
    void OnStart(Node* n) override { from_ = n->anchoredPosition(); }
    void Apply(Node* n, float p) override { n->SetAnchoredPosition(Lerp(from_, to_, p)); }

  private:
    Vec2 to_, from_;
};

class ScaleTween : public Tween {
  public:
    ScaleTween(Vec2 to, float d) : Tween(d), to_(to) {}
    void OnStart(Node* n) override { from_ = n->scale(); }
    void Apply(Node* n, float p) override { n->SetScale(Lerp(from_, to_, p)); }

  private:
    Vec2 to_, from_;
};

class RotateTween : public Tween {
  public:
    RotateTween(float to, float d) : Tween(d), to_(to) {}
    void OnStart(Node* n) override { from_ = n->rotation(); }
    void Apply(Node* n, float p) override { n->SetRotation(Lerp(from_, to_, p)); }

  private:
    float to_, from_ = 0.0f;
};

class FadeTween : public Tween {
  public:
    FadeTween(float to, float d) : Tween(d), to_(to) {}
    // A canvas group's alpha takes precedence over the node's own. Apply makes the same choice on
    // each call, so start and target refer to the same value as long as the group is neither added
    // nor removed midway.
    void OnStart(Node* n) override {
        auto* g = n->GetComponent<CanvasGroup>();
        from_ = g ? g->alpha : n->alpha();
    }
    void Apply(Node* n, float p) override {
        float a = Lerp(from_, to_, p);
        if (auto* g = n->GetComponent<CanvasGroup>())
            g->alpha = a;
        else
            n->SetAlpha(a);
    }

  private:
    float to_, from_ = 1.0f;
};

class ColorTween : public Tween {
  public:
    ColorTween(Color to, float d) : Tween(d), to_(to) {}
    void OnStart(Node* n) override {
        Color* c = GraphicColor(n);
        from_ = c ? *c : n->color();
    }
    void Apply(Node* n, float p) override {
        Color v = Lerp(from_, to_, p);
        // Looked up again on every call instead of keeping the pointer from OnStart, since the
        // component could be gone by then.
        if (Color* c = GraphicColor(n))
            *c = v;
        else
            n->SetColor(v);
    }

  private:
    Color to_, from_;
};

// Changes nothing on the node; the base class just lets its duration pass.
class DelayTween : public Tween {
  public:
    explicit DelayTween(float d) : Tween(d) {}
};

class CallTween : public Tween {
  public:
    explicit CallTween(std::function<void()> fn) : Tween(0.0f), fn_(std::move(fn)) {}
    // The callback runs on start, and the zero duration completes the tween in the same step,
    // passing on all its time.
    void OnStart(Node*) override {
        if (fn_) fn_();
    }
    // Left empty so that finishing early does not run the callback; the base version would call
    // OnStart.
    void OnFinish(Node*) override {}

  private:
    std::function<void()> fn_;
};

class CustomTween : public Tween {
  public:
    CustomTween(float d, std::function<void(Node*, float)> fn) : Tween(d), fn_(std::move(fn)) {}
    void Apply(Node* n, float p) override {
        if (fn_) fn_(n, p);
    }

  private:
    std::function<void(Node*, float)> fn_;
};

class ChainTween : public Tween {
  public:
    explicit ChainTween(std::vector<TweenPtr> steps) : Tween(0.0f), steps_(std::move(steps)) {
        // The total includes the delays of the steps, so an enclosing chain or group can add this
        // one up correctly.
        for (auto& s : steps_) duration_ += s->delay() + s->duration();
    }
    void Kill() override {
        Tween::Kill();
        for (auto& s : steps_) s->Kill();
    }
    // Runs as many steps as the time allows. With steps of 0.1 s and 0.3 s and dt 0.25, the first
    // returns 0.15 and the second starts with that much elapsed. An empty chain is done at once
    // and returns all of dt.
    float Advance(Node* n, float dt) override {
        while (index_ < steps_.size()) {
            Tween* s = steps_[index_].get();
            float left = s->Step(n, dt);
            // A step's callback may have killed the node or this tween.
            if (killed_ || n->destroyed()) return 0.0f;
            // An unfinished step has used up the time, so nothing is left to hand on.
            if (!s->done()) return 0.0f;
            ++index_;
            dt = left;
        }
        done_ = true;
        return dt;
    }
    void OnFinish(Node* n) override {
        // Starts at the current step, since earlier ones are done, and goes in order so that each
        // unstarted step reads its start value from the previous one's end.
        for (; index_ < steps_.size(); ++index_) steps_[index_]->Finish(n);
    }

  private:
    std::vector<TweenPtr> steps_;
    size_t index_ = 0;
};

class ParallelTween : public Tween {
  public:
    explicit ParallelTween(std::vector<TweenPtr> parts) : Tween(0.0f), parts_(std::move(parts)) {
        // The group lasts as long as its slowest part, delay included.
        for (auto& p : parts_) duration_ = std::max(duration_, p->delay() + p->duration());
    }
    void Kill() override {
        Tween::Kill();
        for (auto& p : parts_) p->Kill();
    }
    float Advance(Node* n, float dt) override {
        bool all = true;
        // The group ends with its last part, so the smallest remainder counts: parts of 0.2 s and
        // 0.5 s given 0.6 s leave 0.4 and 0.1, and 0.1 is returned. Parts done in earlier frames
        // are skipped and do not affect it.
        float left = dt;
        for (auto& p : parts_) {
            if (p->done()) continue;
            float l = p->Step(n, dt);
            if (killed_ || n->destroyed()) return 0.0f;
            if (p->done())
                left = std::min(left, l);
            else
                all = false;
        }
        if (!all) return 0.0f;
        done_ = true;
        return left;
    }
    void OnFinish(Node* n) override {
        for (auto& p : parts_)
            if (!p->done()) p->Finish(n);
    }

  private:
    std::vector<TweenPtr> parts_;
};

}  // namespace

float Tween::Step(Node* target, float dt) {
    // A finished or killed tween uses no time and returns all of it.
    if (done_ || killed_) return dt;
    if (waited_ < delay_) {
        float need = delay_ - waited_;
        // The slack lets a delay end on the frame that reaches it apart from float error, instead
        // of one frame late.
        if (dt + kTimeSlack < need) {
            waited_ += dt;
            return 0.0f;
        }
        // Time beyond the delay goes into the motion: a 0.1 s delay and dt 0.25 leave 0.15. The
        // max covers a dt that fell short of need by less than the slack.
        dt = std::max(0.0f, dt - need);
        waited_ = delay_;
    }
    // Comes after the delay, so start values reflect the node at the moment the motion begins.
    if (!started_) {
        started_ = true;
        OnStart(target);
    }
    float left = Advance(target, dt);
    // Stops before the completion callback: a tween killed during its own update does not report
    // that it completed.
    if (killed_ || target->destroyed()) return 0.0f;
    if (done_ && onComplete_) {
        // Moved to a local first, so the callback runs once and stays alive while it runs, even if
        // it assigns a new one.
        auto fn = std::move(onComplete_);
        onComplete_ = nullptr;
        fn();
    }
    return left;
}

float Tween::Advance(Node* target, float dt) {
    elapsed_ += dt;
    // A duration of zero goes straight to the end and avoids dividing by zero.
    float t = duration_ <= 0.0f ? 1.0f : std::min(elapsed_ / duration_, 1.0f);
    if (elapsed_ + kTimeSlack >= duration_) t = 1.0f;
    // With reduced motion an overshooting grow lands at once, yet lasts its time.
    const bool still = ease_ == Ease::OutBack && Comfort::reducedMotion();
    // Only the displayed progress jumps to 1; t still decides when the tween is done.
    Apply(target, still ? 1.0f : ApplyEase(ease_, t));
    if (t < 1.0f) return 0.0f;
    done_ = true;
    // Elapsed 0.5 s of a 0.4 s tween returns 0.1. The result is 0 when the slack ended it slightly
    // early.
    return std::max(0.0f, elapsed_ - duration_);
}

void Tween::OnFinish(Node* target) {
    // A tween that never ran still needs its start values, and a relative move its target, before
    // the end state can be applied.
    if (!started_) {
        started_ = true;
        OnStart(target);
    }
    Apply(target, ApplyEase(ease_, 1.0f));
}

// Jumps to the end state, ignoring any remaining delay. It does not call onComplete_; Step does
// that.
void Tween::Finish(Node* target) {
    if (done_) return;
    OnFinish(target);
    done_ = true;
}

namespace tween {

TweenPtr MoveTo(Vec2 p, float s) {
    return std::make_unique<MoveTween>(p, s, false);
}
TweenPtr MoveBy(Vec2 d, float s) {
    return std::make_unique<MoveTween>(d, s, true);
}
TweenPtr AnchorMoveTo(Vec2 p, float s) {
    return std::make_unique<AnchorMoveTween>(p, s);
}
TweenPtr ScaleTo(Vec2 v, float s) {
    return std::make_unique<ScaleTween>(v, s);
}
// Scales both axes by the same factor.
TweenPtr ScaleTo(float v, float s) {
    return std::make_unique<ScaleTween>(Vec2{v, v}, s);
}
TweenPtr RotateTo(float deg, float s) {
    return std::make_unique<RotateTween>(deg, s);
}
TweenPtr FadeTo(float a, float s) {
    return std::make_unique<FadeTween>(a, s);
}
TweenPtr ColorTo(Color c, float s) {
    return std::make_unique<ColorTween>(c, s);
}
TweenPtr Delay(float s) {
    return std::make_unique<DelayTween>(s);
}
TweenPtr Call(std::function<void()> fn) {
    return std::make_unique<CallTween>(std::move(fn));
}
// The function receives eased progress, which an overshooting ease can push past 1.
TweenPtr Custom(float s, std::function<void(Node*, float)> fn) {
    return std::make_unique<CustomTween>(s, std::move(fn));
}
// Takes ownership of the steps, so a tween belongs to one chain or group at a time.
TweenPtr Chain(std::vector<TweenPtr> steps) {
    return std::make_unique<ChainTween>(std::move(steps));
}
TweenPtr Parallel(std::vector<TweenPtr> parts) {
    return std::make_unique<ParallelTween>(std::move(parts));
}

}  // namespace tween
}  // namespace eng
