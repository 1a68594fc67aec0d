#pragma once
// The one callback list of the game and the engine: a button's clicks, a scene change, a
// controller's "cash changed". Listeners are called in registration order and stay registered
// while their Connection lives, so a destroyed screen is never called.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/connection.h"

namespace eng {

template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;

    // Registers a listener; it stays registered while the returned Connection lives.
    [[nodiscard]] Connection Connect(Slot slot) {
        const uint64_t id = ++state_->nextId;
        state_->slots.push_back({id, std::move(slot)});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto state = weak.lock()) {
                std::erase_if(state->slots, [id](const auto& entry) { return entry.first == id; });
            }
        });
    }

    // Calls every listener registered at the moment of the call, in registration order.
    // A listener that disconnects another (or destroys the signal's owner) during the call
    // stops only the disconnected ones.
    void Emit(Args... args) const {
        std::shared_ptr<State> state = state_;  // the owner may go during a listener
        if (state->slots.empty()) return;
        auto snapshot = state->slots;
        for (auto& [id, slot] : snapshot) {
            if (StillConnected(*state, id) && slot) slot(args...);
        }
    }

    // Drops every listener (their Connections become no-ops): a rebound button.
    void DisconnectAll() { state_->slots.clear(); }
    size_t ListenerCount() const { return state_->slots.size(); }

  private:
    struct State {
        uint64_t nextId = 0;
        std::vector<std::pair<uint64_t, Slot>> slots;
    };

    static bool StillConnected(const State& state, uint64_t id) {
        for (const auto& entry : state.slots) {
            if (entry.first == id) return true;
        }
        return false;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace eng
