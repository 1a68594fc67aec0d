#pragma once
// The reference game server: content exports, event leaderboards, server time, pictures, the
// remote-configuration document and an analytics collector, over plain HTTP.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fault.h"
#include "http_gate.h"

namespace glim::server {

class RoutedServer;

struct ServerOptions {
    std::filesystem::path content;  // holds export/, uploads/ and config.json
    std::string host = "127.0.0.1";
    int port = 8081;                    // 0 picks a free port
    std::optional<int64_t> time;        // pins /api/ip to this Unix time
    std::filesystem::path collectFile;  // analytics lines go here; empty keeps none
    std::vector<Fault> faults;
    size_t maxBodyBytes = 1 << 20;  // larger request bodies are refused (413)
    // Per connection: how long a request may take to arrive and an answer to be taken, how
    // long a kept connection may idle, how large a request head may grow.
    std::chrono::milliseconds readTimeout{10000};
    std::chrono::milliseconds writeTimeout{10000};
    std::chrono::milliseconds idleTimeout{5000};
    size_t maxHeadBytes = 64 * 1024;
};

class GameServer {
  public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the socket; false when the address cannot be bound.
    bool Bind();
    // The bound port (after Bind).
    int Port() const { return port_; }
    // Serves until Stop(); call after Bind.
    void Listen();
    // Ends Listen(), also when called before the accept loop has started.
    void Stop();

    // The seed of an event's leaderboard: FNV-1a of the id text, so an id always gets one board.
    static uint64_t EventSeed(std::string_view eventId);
    // The body of GET /api/event/<id>.
    static std::string LeaderboardBody(std::string_view eventId);

  private:
    void Routes();
    GateAnswer Answer(const GateRequest& request);

    ServerOptions options_;
    std::unique_ptr<RoutedServer> http_;  // parses and routes the requests the gate hands it
    HttpGate gate_;                       // connections, limits and time-outs
    int port_ = 0;
    std::mutex collectMutex_;
};

}  // namespace glim::server
