#pragma once
// A registration with a Signal; ends when destroyed (or on Disconnect), safe after the
// signal itself is gone.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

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
    bool connected() const { return static_cast<bool>(disconnect_); }

  private:
    std::function<void()> disconnect_;
};

// The registrations a screen or controller holds: all end with it, or on Clear.
class Subscriptions {
  public:
    Subscriptions& operator+=(Connection connection) {
        connections_.push_back(std::move(connection));
        return *this;
    }
    void Clear() { connections_.clear(); }
    size_t size() const { return connections_.size(); }

  private:
    std::vector<Connection> connections_;
};

}  // namespace eng
