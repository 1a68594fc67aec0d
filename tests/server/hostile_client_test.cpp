// The reference server against a hostile client: slow and stalled connections, header floods,
// many ranges, conflicting lengths, pipelined requests. Each is answered or cut by the
// connection limits without starving anyone else.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "server_fixture.h"

namespace glim::server {
namespace {

using Steady = std::chrono::steady_clock;

// A plain TCP connection to the server, for requests no well-behaved client would send.
class Raw {
  public:
    explicit Raw(int port, int receiveTimeoutMs = 5000) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval tv{receiveTimeoutMs / 1000, (receiveTimeoutMs % 1000) * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~Raw() { ::close(fd_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    bool Connected() const { return connected_; }
    bool Send(std::string_view bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // What arrives until the server closes, `want` answers have come, or the time-out.
    std::string Receive(int want = 1) {
        std::string in;
        char buf[4096];
        while (Answers(in) < want) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<size_t>(n));
        }
        return in;
    }
    // True once the server has closed the connection.
    bool Closed() {
        char c;
        return ::recv(fd_, &c, 1, 0) <= 0;
    }

  private:
    static int Answers(const std::string& in) {
        int n = 0;
        for (size_t at = in.find("HTTP/1.1 "); at != std::string::npos;
             at = in.find("HTTP/1.1 ", at + 1))
            ++n;
        return n;
    }
    int fd_ = -1;
    bool connected_ = false;
};

int StatusOf(const std::string& answer) {
    return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(answer.substr(9, 3)) : 0;
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// 200 connections trickling a byte at a time hold no worker: the time service still answers
// well within a second.
TEST(HostileClient, SlowConnectionsDoNotStarveOthers) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    std::vector<std::unique_ptr<Raw>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<Raw>(server.Port()));
        ASSERT_TRUE(slow.back()->Connected()) << i;
        slow.back()->Send("GET /api/ip HTTP/1.1\r\nX-Slow: ");
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        while (!stop) {
            for (auto& s : slow) s->Send("a");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    for (int i = 0; i < 3; ++i) {
        const auto start = Steady::now();
        auto answer = server.Client(5000).Get("/api/ip");
        const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
        ASSERT_TRUE(answer) << "no answer with 200 slow connections open";
        EXPECT_EQ(answer->status, 200);
        EXPECT_LT(seconds, 1.0) << "answered only after " << seconds << " s";
    }
    stop = true;
    trickle.join();
}

// A request that does not arrive in time and a connection that stays silent are both cut at
// their time-outs; an answer nobody takes is cut at the write time-out.
TEST(HostileClient, ConnectionsAreCutAtTheirTimeOuts) {
    ServerContent content;
    ServerOptions options = Options(content);
    options.readTimeout = std::chrono::milliseconds(300);
    options.idleTimeout = std::chrono::milliseconds(300);
    RunningServer server(options);
    ASSERT_TRUE(server.Bound());

    Raw trickling(server.Port());
    Raw silent(server.Port());
    const auto start = Steady::now();
    std::string answer;
    for (int i = 0; i < 40 && answer.empty(); ++i) {  // a byte every 100 ms, never done
        if (!trickling.Send(i == 0 ? "G" : "E")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    answer = trickling.Receive();
    EXPECT_EQ(StatusOf(answer), 408) << answer;
    EXPECT_TRUE(silent.Closed());
    EXPECT_LT(std::chrono::duration<double>(Steady::now() - start).count(), 4.0);
}

// Header lines sent without end are cut at the head cap: the connection closes long before
// the flood ends and the server does not grow with it.
TEST(HostileClient, HeaderFloodIsCutAtTheCap) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    {
        // Just past the cap: refused with its status.
        Raw over(server.Port());
        std::string head = "GET /api/ip HTTP/1.1\r\n";
        while (head.size() < 70 * 1024) head += "X-Pad: " + std::string(100, 'p') + "\r\n";
        over.Send(head);
        EXPECT_EQ(StatusOf(over.Receive()), 431);
    }
    const long before = ResidentKiB();
    Raw flood(server.Port());
    ASSERT_TRUE(flood.Send("GET /api/ip HTTP/1.1\r\n"));
    std::string lines;
    while (lines.size() < 64 * 1024) lines += "X-Flood: " + std::string(200, 'f') + "\r\n";
    size_t sent = 0;
    while (sent < (256u << 20) && flood.Send(lines)) sent += lines.size();
    const long growth = ResidentKiB() - before;
    EXPECT_LT(sent, 64u << 20) << "the server kept reading the flood";
    EXPECT_LT(growth, 10 * 1024) << "grew by " << growth << " KiB";
}

TEST(HostileClient, RangesLengthsAndCodingsAreChecked) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    std::string ranges = "bytes=0-";
    for (int i = 0; i < 1500; ++i) ranges += ",0-";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"one range", "GET /export/topics.json HTTP/1.1\r\nRange: bytes=0-3\r\n\r\n", 206},
        {"a few ranges",
         "GET /export/topics.json HTTP/1.1\r\nRange: bytes=0-1,3-4,6-7,9-10\r\n\r\n", 206},
        {"ranges beyond a few", "GET /export/topics.json HTTP/1.1\r\nRange: " + ranges + "\r\n\r\n",
         416},
        {"two different lengths",
         "POST /collect HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 12\r\n\r\n[]", 400},
        {"the same length twice",
         "POST /collect HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\n[]", 204},
        {"a length that is no number", "POST /collect HTTP/1.1\r\nContent-Length: -2\r\n\r\n[]",
         400},
        {"a length past any body",
         "POST /collect HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
        {"a coded body",
         "POST /collect HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n[]\r\n0\r\n\r\n", 411},
        {"a coded body with a length too",
         "POST /collect HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n[]",
         400},
    };
    for (const Case& c : cases) {
        Raw raw(server.Port());
        ASSERT_TRUE(raw.Send(c.request)) << c.what;
        const std::string answer = raw.Receive();
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.substr(0, 200);
        EXPECT_LT(answer.size(), 64u * 1024) << c.what;
    }
}

// Requests sent back to back on one connection are answered in order, each at once.
TEST(HostileClient, PipelinedRequestsAreAnsweredAtOnce) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    Raw raw(server.Port());
    const auto start = Steady::now();
    raw.Send(
        "GET /api/ip HTTP/1.1\r\n\r\nGET /export/topics.json HTTP/1.1\r\n\r\n"
        "GET /api/ip HTTP/1.1\r\nConnection: close\r\n\r\n");
    const std::string answers = raw.Receive(3);
    const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    EXPECT_LT(seconds, 1.0);
    const size_t second = answers.find("HTTP/1.1 ", 1);
    ASSERT_NE(second, std::string::npos) << answers;
    const size_t third = answers.find("HTTP/1.1 ", second + 1);
    ASSERT_NE(third, std::string::npos) << answers;
    EXPECT_NE(answers.find(R"({"version": 4, "topics": []})", second), std::string::npos);
    EXPECT_TRUE(raw.Closed()) << "the last asked to close";
}

}  // namespace
}  // namespace glim::server
