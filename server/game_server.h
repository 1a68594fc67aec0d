#pragma once
// The reference game server: content exports, event leaderboards, server time, pictures, the
// remote-configuration document and an analytics collector, over plain HTTP.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fault.h"

namespace httplib {
class Server;
}

namespace glim::server {

struct ServerOptions {
    std::filesystem::path content;  // holds export/, uploads/ and config.json
    std::string host = "127.0.0.1";
    int port = 8081;                    // 0 picks a free port
    std::optional<int64_t> time;        // pins /api/ip to this Unix time
    std::filesystem::path collectFile;  // analytics lines go here; empty keeps none
    std::vector<Fault> faults;
    size_t maxBodyBytes = 1 << 20;  // larger request bodies are refused (413)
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

    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> listening_{false};
    std::mutex collectMutex_;
};

}  // namespace glim::server
