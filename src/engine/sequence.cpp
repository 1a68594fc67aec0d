/*
 * Runs coroutines that pause on time, frames, a condition or another Sequence. Awaiting stores a
 * WaitState in the coroutine's promise; Step follows the child links to the innermost one, tests
 * its wait and resumes it when due. A child starts as soon as it is awaited, and its parent goes
 * on as soon as it ends, both without waiting for another Step.
 */
#include "engine/sequence.h"

#include "engine/time.h"
#include "platform/log.h"

namespace eng {
namespace {

bool Ready(const Sequence::WaitState& w) {
    using K = Sequence::WaitState::Kind;
    switch (w.kind) {
        case K::None:
            return true;
        case K::GameTime:
            // The small tolerance keeps rounding in the sum of times from costing an extra step.
            return Time::time() + 1e-9 >= w.until;
        case K::RealTime:
            return Time::realtime() + 1e-9 >= w.until;
        case K::Frames:
            return Time::frameCount() >= w.frame;
        case K::Until:
            return !w.pred || w.pred();
        case K::Child:
            // Step descends to the child, so a wait of this kind is not resumed from here.
            return false;
    }
    return true;
}

}  // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type* parent = h.promise().parent;
    if (!parent) return std::noop_coroutine();
    // The parent's wait still points at the finished child, whose frame may soon be gone; cleared
    // first, so Step cannot follow it.
    parent->wait = WaitState{};
    return Handle::from_promise(*parent);
}

void Sequence::promise_type::unhandled_exception() {
    // Returning from here takes the coroutine to its final suspend, so a waiting parent continues
    // as after a normal end.
    plat::Log().error("Sequence stopped by an exception");
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        // Destroying a frame also destroys its locals. The coroutine must be suspended at this
        // point, so a sequence must not replace itself while running.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Sequence::Begin() {
    // Does not look at the current wait, so it is for starting, not for continuing a paused
    // sequence.
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Sequence::Step() {
    if (Done()) return true;
    promise_type* leaf = &handle_.promise();
    while (leaf->wait.kind == WaitState::Kind::Child && leaf->wait.child) leaf = leaf->wait.child;
    if (!Ready(leaf->wait)) return false;
    // Cleared before resuming, because the coroutine stores its next wait while it runs.
    // Afterwards leaf must not be touched: the child may have ended and been destroyed, which is
    // why the result comes from Done().
    leaf->wait = WaitState{};
    Handle::from_promise(*leaf).resume();
    return Done();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = &parent.promise();
    parent.promise().wait.kind = WaitState::Kind::Child;
    parent.promise().wait.child = &child;
    return handle_;
}

// A wait that is already due does not suspend at all: WaitFrames(0) goes straight on.
bool WaitAwaiter::await_ready() const noexcept {
    using K = Sequence::WaitState::Kind;
    switch (state.kind) {
        case K::GameTime:
            return state.until <= Time::time();
        case K::RealTime:
            return state.until <= Time::realtime();
        case K::Frames:
            return state.frame <= Time::frameCount();
        case K::Until:
            return !state.pred || state.pred();
        default:
            return true;
    }
}

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
    h.promise().wait = std::move(state);
}

WaitAwaiter Wait(double seconds) {
    WaitAwaiter a;
    a.state.kind = Sequence::WaitState::Kind::GameTime;
    // The deadline is fixed when Wait is called, not when it is awaited: Wait(0.5) at time 2.0 is
    // due at 2.5.
    a.state.until = Time::time() + seconds;
    return a;
}

WaitAwaiter WaitRealtime(double seconds) {
    WaitAwaiter a;
    a.state.kind = Sequence::WaitState::Kind::RealTime;
    a.state.until = Time::realtime() + seconds;
    return a;
}

WaitAwaiter WaitFrames(int64_t frames) {
    WaitAwaiter a;
    a.state.kind = Sequence::WaitState::Kind::Frames;
    a.state.frame = Time::frameCount() + frames;
    return a;
}

WaitAwaiter WaitUntil(std::function<bool()> pred) {
    WaitAwaiter a;
    a.state.kind = Sequence::WaitState::Kind::Until;
    // Tested once when awaited, then at each Step that reaches it; an empty function counts as
    // true.
    a.state.pred = std::move(pred);
    return a;
}

}  // namespace eng
