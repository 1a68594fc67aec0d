#pragma once
// A registration with a Signal; ends when destroyed (or on Disconnect), safe after the
// signal itself is gone.
#include <functional>
#include <utility>

namespace glim {

class Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (disconnect_) std::exchange(disconnect_, {})();
    }

  private:
    std::function<void()> disconnect_;
};

}  // namespace glim
