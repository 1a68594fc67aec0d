#pragma once
// Callbacks a simulated SDK owes the game, held until its next frame update so they reach the
// game on the main thread and never from inside the call that caused them.
#include <deque>
#include <functional>
#include <utility>

namespace sdk {

class MainThreadQueue {
  public:
    void Post(std::function<void()> fn) { pending_.push_back(std::move(fn)); }

    // Runs what was posted before this call; callbacks posted meanwhile wait for the next one.
    void Flush() {
        std::deque<std::function<void()>> now;
        now.swap(pending_);
        for (auto& fn : now) fn();
    }

    bool Empty() const { return pending_.empty(); }
    void Clear() { pending_.clear(); }

  private:
    std::deque<std::function<void()>> pending_;
};

}  // namespace sdk
