#pragma once
// Timed sequences as C++20 coroutines:
//
//   eng::Sequence Popup::Intro() {
//       co_await eng::Wait(1.5);          // game time (stops while paused)
//       co_await eng::WaitRealtime(0.5);  // real time
//       co_await eng::WaitFrames(1);
//       co_await eng::WaitUntil([this] { return ready_; });
//       co_await OtherSequence();         // runs the other one to its end
//   }
//   node->StartSequence(Intro());
//
// A sequence is owned by the node that started it and is destroyed (never resumed again)
// when that node is destroyed, or deactivated unless started with keepWhenInactive.
// Lambdas that are coroutines must not capture: their captures die before the body runs.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the innermost running sequence is waiting for.
    struct WaitState {
        enum class Kind : uint8_t { None, GameTime, RealTime, Frames, Until, Child };
        Kind kind = Kind::None;
        double until = 0.0;
        int64_t frame = 0;
        std::function<bool()> pred;
        promise_type* child = nullptr;
    };

    struct promise_type {
        WaitState wait;
        promise_type* parent = nullptr;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Runs the sequence until its first wait (what StartSequence does).
    void Begin();
    // Resumes the innermost waiting sequence if its wait is over; returns true once finished.
    bool Step();

    // Awaiting another sequence runs it to completion inside this one.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

  private:
    Handle handle_;
};

// Awaitables; usable only inside an eng::Sequence.
struct WaitAwaiter {
    Sequence::WaitState state;
    bool await_ready() const noexcept;
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() noexcept {}
};

// Game-time seconds (obeys the time scale). Zero or less does not suspend.
WaitAwaiter Wait(double seconds);
// Real-time seconds (runs while the game is paused).
WaitAwaiter WaitRealtime(double seconds);
// Resumes `frames` frames later; WaitFrames(1) is the next frame. Zero does not suspend.
WaitAwaiter WaitFrames(int64_t frames);
// Resumes on the first frame the predicate holds (checked at once, then every frame).
WaitAwaiter WaitUntil(std::function<bool()> pred);

}  // namespace eng
