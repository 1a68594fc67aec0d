#pragma once
// A list of listeners that screens register with a long-lived controller: the controller
// notifies whoever is registered, never reaching into screens itself. A listener is removed
// when its Connection goes away, so a destroyed screen is never called.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "state/connection.h"

namespace glim {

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
                auto& slots = state->slots;
                for (auto it = slots.begin(); it != slots.end(); ++it) {
                    if (it->first == id) {
                        slots.erase(it);
                        break;
                    }
                }
            }
        });
    }

    // Calls every listener registered at the moment of the call, in registration order.
    // A listener that disconnects another during the call does not stop the others.
    void Emit(Args... args) const {
        auto snapshot = state_->slots;
        for (auto& [id, slot] : snapshot) {
            if (StillConnected(id) && slot) slot(args...);
        }
    }

    size_t ListenerCount() const { return state_->slots.size(); }

  private:
    struct State {
        uint64_t nextId = 0;
        std::vector<std::pair<uint64_t, Slot>> slots;
    };

    bool StillConnected(uint64_t id) const {
        for (const auto& entry : state_->slots) {
            if (entry.first == id) return true;
        }
        return false;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace glim
