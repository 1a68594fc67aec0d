#pragma once
// The server's front door: it accepts connections and reads each request whole — under a byte
// cap for its head, a body limit and a deadline — before a worker sees it, then writes the answer
// under a deadline of its own. One thread watches every connection, so clients that trickle,
// stall or flood hold no worker; the HTTP library only ever parses complete requests.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace glim::server {

struct GateLimits {
    std::chrono::milliseconds readTimeout{10000};   // a request's head and body arrive within
    std::chrono::milliseconds writeTimeout{10000};  // an answer is taken within
    std::chrono::milliseconds idleTimeout{5000};    // a kept connection waits for its next request
    size_t maxHeadBytes = 64 * 1024;                // request line and header lines together
    size_t maxHeaderCount = 64;
    size_t maxBodyBytes = 1 << 20;
    size_t maxConnections = 1024;
    size_t maxRequestsPerConnection = 100;
    int workers = 8;
    int backlog = 4096;
};

// A complete request as it arrived (its head, less any Expect line the gate answered, then its
// body), and the two ends of its connection.
struct GateRequest {
    std::string bytes;
    std::string remoteIp;
    int remotePort = 0;
    std::string localIp;
    int localPort = 0;
    bool lastOnConnection = false;  // the connection closes after this one
};

struct GateAnswer {
    std::string bytes;
    bool close = false;
};

class HttpGate {
  public:
    using Handler = std::function<GateAnswer(const GateRequest&)>;

    HttpGate(GateLimits limits, Handler handler);
    ~HttpGate();
    HttpGate(const HttpGate&) = delete;
    HttpGate& operator=(const HttpGate&) = delete;

    // Binds and listens (port 0 picks a free one); false when the address cannot be bound.
    bool Bind(const std::string& host, int port);
    int Port() const { return port_; }
    // Serves until Stop(); returns at once when Stop() came first.
    void Run();
    // Ends Run() from any thread.
    void Stop();

  private:
    using Clock = std::chrono::steady_clock;
    enum class State { kReading, kWorking, kWriting };
    struct Connection {
        int fd = -1;
        std::string remoteIp, localIp;
        int remotePort = 0, localPort = 0;
        State state = State::kReading;
        std::string in;      // bytes received and not yet handed on
        size_t headEnd = 0;  // end of the current request's head in `in`; 0 while incomplete
        size_t bodyBytes = 0;
        std::string head;  // the head as the handler gets it
        bool continueSent = false;
        std::string out;
        size_t sent = 0;
        bool closeAfter = false;
        size_t served = 0;
        Clock::time_point deadline;
    };
    struct Job {
        uint64_t id;
        GateRequest request;
    };
    struct Done {
        uint64_t id;
        GateAnswer answer;
    };

    void Accept();
    void Read(uint64_t id, Connection& c);
    void Examine(uint64_t id, Connection& c);
    void Refuse(Connection& c, int status, const char* reason);
    void Write(uint64_t id, Connection& c);
    void StartReading(uint64_t id, Connection& c);
    void Close(uint64_t id);
    void TakeDone();
    void Work();
    void Wake();

    GateLimits limits_;
    Handler handler_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    uint64_t nextId_ = 1;
    std::map<uint64_t, Connection> connections_;

    std::mutex mutex_;
    std::condition_variable work_;
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    bool workersEnd_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace glim::server
