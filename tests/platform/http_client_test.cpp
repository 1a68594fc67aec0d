/*
 * Runs the curl-based HTTP client against a real loopback server and checks its answers, limits,
 * cancellation and settings. Each fixture test starts the server on its own thread, and the
 * handlers share a few members with the test body. Requests return a handle that has to be kept,
 * while Drain drives the client until the callbacks have run, so a test issues requests, drains,
 * then checks. Two plain tests at the end cover reading options from settings and joining
 * addresses, without a server.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/desktop/curl_http_client.h"
#include "platform/settings.h"

namespace {

using namespace std::chrono_literals;

// A loopback server on an ephemeral port, stopped by the fixture.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One request per connection, so stopping never waits on an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/png", [](const httplib::Request&, httplib::Response& res) {
            // The length is given explicitly because the body holds a NUL, at which a plain
            // literal would end after four bytes.
            res.set_content(std::string("\x89PNG\0\x01\xff", 7), "image/png");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("Not Exist", "text/plain");
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The wait releases the mutex, so other handlers and TearDown can take it meanwhile.
            // Setting stopping_ ends the wait early; otherwise "late" is sent after five seconds.
            wake_.wait_for(lock, 5s, [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(150ms);
            res.set_content("slow", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3000, 'x'), "text/plain");
        });
        // No length announced and no end: only the client's limit stops it.
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'y');
                // Returning false ends the transfer. The cap of 256 MiB keeps a client that
                // ignores its limit from reading forever, and lies well above the 64 MiB that the
                // test tolerates.
                if (stopping_ || sent_ > (256u << 20)) return false;
                sent_ += chunk.size();
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        server_.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            posted_ = req.body;
            posted_type_ = req.get_header_value("Content-Type");
            res.set_content("ok", "text/plain");
        });
        // Binding happens before the thread starts, so port_ is known and fixed by the time a test
        // builds an address.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the loop runs would be lost and leave the thread listening forever.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(server_.is_running());
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so a handler that has just checked the flag and is about to
            // sleep cannot miss the notification. The handlers are woken before the server is
            // stopped and its thread joined, which would otherwise wait for a stalled one.
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Runs one request to completion and returns its answer.
    plat::HttpResponse Fetch(const std::string& url, const plat::HttpOptions& options) {
        plat::HttpResponse answer;
        int calls = 0;
        // The handle is kept in a local until Drain returns, because destroying it would cancel
        // the request and the callback would not run.
        plat::HttpRequest request = client_.Get(url, options, [&](const plat::HttpResponse& r) {
            answer = r;
            ++calls;
        });
        EXPECT_TRUE(client_.Drain(10.0));
        // Exactly one call is required: a failure must be reported too, and a request that was
        // redirected or cut off must not be reported twice.
        EXPECT_EQ(calls, 1) << url;
        return answer;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    // Atomic because a server thread adds to it while the test thread reads it.
    std::atomic<size_t> sent_{0};
    // Written by a server thread, so tests take mutex_ before reading them.
    std::string posted_, posted_type_;
    plat::CurlHttpClient client_;
};

TEST_F(HttpClientTest, AnswersAndFailuresCarryStatusAndReason) {
    plat::HttpOptions quick;
    // Far shorter than the five seconds for which /stall holds its answer.
    quick.total_timeout_seconds = 0.3;
    plat::HttpOptions instant;  // below a millisecond, which must not read as "no limit"
    // Cut to whole milliseconds, 0.4 ms becomes 0, which libcurl takes as no timeout. The request
    // would then get its answer with status 200 after five seconds, and the case would fail.
    instant.total_timeout_seconds = 0.0004;
    plat::HttpOptions small;
    small.max_body_bytes = 1000;
    struct Case {
        std::string path;
        plat::HttpOptions options;
        bool ok;
        long status;
        plat::HttpError error;
        std::string body;
    };
    // A status outlives a later failure: the oversized bodies keep 200 because the headers had
    // arrived, and the loop keeps the 302 of its last redirect. Timeouts have 0, since no answer
    // came. /big announces its 3000 bytes while /endless announces nothing, so the limit has to
    // hold with and without a known length.
    const Case cases[] = {
        {"/hello", {}, true, 200, plat::HttpError::None, "hello world"},
        {"/hop", {}, true, 200, plat::HttpError::None, "hello world"},
        {"/missing", {}, false, 404, plat::HttpError::Status, "Not Exist"},
        {"/stall", quick, false, 0, plat::HttpError::Timeout, ""},
        {"/stall", instant, false, 0, plat::HttpError::Timeout, ""},
        {"/big", small, false, 200, plat::HttpError::TooLarge, ""},
        {"/endless", small, false, 200, plat::HttpError::TooLarge, ""},
        {"/loop", {}, false, 302, plat::HttpError::TooManyRedirects, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const plat::HttpResponse r = Fetch(Url(c.path), c.options);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.ok, r.error_text.empty());
        // An error status still carries the server's text, here "Not Exist" for the 404.
        if (c.ok || c.error == plat::HttpError::Status) {
            EXPECT_EQ(r.body, c.body);
        }
        // With other failures the body must be empty, so that a caller cannot mistake a truncated
        // answer for a complete one.
        if (!c.ok && c.error != plat::HttpError::Status) {
            EXPECT_TRUE(r.body.empty()) << "partial body handed out";
        }
    }
    // The endless body was cut off near the limit, not read to the end.
    EXPECT_LT(sent_.load(), 64u << 20);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFollowed) {
    // The last address starts as ordinary HTTP and is redirected to a file, so the restriction
    // must hold for redirects as well as for the first address.
    for (const std::string& url :
         {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x"),
          std::string("gopher://x"), Url("/to-file")}) {
        SCOPED_TRACE(url);
        const plat::HttpResponse r = Fetch(url, {});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error, plat::HttpError::None);
        // The usual first entry of the password file starts with this text, so finding it would
        // mean that the local file had been read.
        EXPECT_EQ(r.body.find("root:"), std::string::npos);
    }
}

TEST_F(HttpClientTest, BytesAnswerKeepsEveryByte) {
    plat::HttpOptions options;
    options.as_bytes = true;
    const plat::HttpResponse r = Fetch(Url("/png"), options);
    ASSERT_TRUE(r.ok);
    // Compares all seven bytes, including the zero and those above 0x7f, which text handling could
    // lose or alter.
    EXPECT_EQ(r.bytes, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0x00, 0x01, 0xff}));
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, ConnectionRefusedIsAConnectFailure) {
    // A port that was just free: bound, never listened on, closed.
    int closed_port = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero initialisation leaves the port at 0, which asks the system for a free one;
        // getsockname then reads back which port was chosen.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        // The port is stored in network byte order and must be converted before it goes into the
        // address text.
        closed_port = ntohs(addr.sin_port);
        ::close(fd);
    }
    const plat::HttpResponse r =
        Fetch("http://127.0.0.1:" + std::to_string(closed_port) + "/hello", {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, plat::HttpError::Connect);
}

TEST_F(HttpClientTest, PostSendsBodyAndContentType) {
    bool done = false;
    plat::HttpRequest request =
        client_.Post(Url("/collect"), R"([{"name":"a"}])", "application/json", {},
                     [&](const plat::HttpResponse& r) { done = r.ok; });
    // Fatal on failure, since the values recorded by the handler mean nothing until the request
    // has finished.
    ASSERT_TRUE(client_.Drain(5.0));
    EXPECT_TRUE(done);
    std::lock_guard lock(mutex_);
    EXPECT_EQ(posted_, R"([{"name":"a"}])");
    EXPECT_EQ(posted_type_, "application/json");
}

// Covers the ways a request can end early: its handle is destroyed, the client cancels it, the set
// that owns it is destroyed, or another callback cancels it. /slow takes 150 ms, which leaves
// these requests in flight when they are dropped.
TEST_F(HttpClientTest, CallbackNeverRunsAfterItsOwnerIsGone) {
    struct Owner {
        plat::HttpRequestSet requests;
    };
    int calls = 0;
    auto count = [&](const plat::HttpResponse&) { ++calls; };

    { plat::HttpRequest dropped = client_.Get(Url("/slow"), count); }
    plat::HttpRequest cancelled = client_.Get(Url("/slow"), count);
    client_.Cancel(cancelled);
    EXPECT_FALSE(cancelled.Pending());
    auto owner = std::make_unique<Owner>();
    owner->requests.Add(client_.Get(Url("/slow"), count));
    owner->requests.Add(client_.Get(Url("/slow"), count));
    EXPECT_EQ(owner->requests.PendingCount(), 2u);
    // Gives the client a turn with the owner's requests before they are dropped, so the test is
    // not limited to requests it has never handled.
    client_.Poll();
    owner.reset();
    // A callback that cancels another request still in flight.
    plat::HttpRequest second;
    plat::HttpRequest first = client_.Get(Url("/hello"), [&](const plat::HttpResponse&) {
        ++calls;
        second.Cancel();
    });
    second = client_.Get(Url("/slow"), count);

    EXPECT_TRUE(client_.Drain(5.0));
    // Only the request to /hello may count. The five to /slow, one dropped, one cancelled, two
    // owned and one cancelled from the callback, must add nothing.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(HttpClientTest, NetworkOffFailsWithoutAsking) {
    bool online = false;
    // The function is asked again for later requests, so changing the flag takes effect without a
    // new client. The server is running throughout, so the first failure can only come from this
    // check.
    plat::CurlHttpClient client({}, "Glimmora", [&] { return online; });
    plat::HttpResponse answer;
    plat::HttpRequest offline =
        client.Get(Url("/hello"), [&](const plat::HttpResponse& r) { answer = r; });
    ASSERT_TRUE(client.Drain(1.0));
    EXPECT_EQ(answer.error, plat::HttpError::Connect);
    online = true;
    plat::HttpRequest back =
        client.Get(Url("/hello"), [&](const plat::HttpResponse& r) { answer = r; });
    ASSERT_TRUE(client.Drain(5.0));
    EXPECT_EQ(answer.body, "hello world");
}

TEST(HttpOptionsFromSettings, ReadsLimitsAndRefusesNoLimit) {
    const struct {
        const char* http;
        double connect, total;
        std::size_t body;
        int redirects;
    } cases[] = {
        {R"({"connect_timeout_seconds":2,"total_timeout_seconds":7.5,"max_body_bytes":1024,"max_redirects":3})",
         2, 7.5, 1024, 3},
        {R"({})", 10, 30, 32u << 20, 5},
        {R"({"connect_timeout_seconds":0,"total_timeout_seconds":-1,"max_body_bytes":0,"max_redirects":-1})",
         10, 30, 32u << 20, 0},
        {R"({"max_body_bytes":1e30,"max_redirects":1000000000000})", 10, 30, SIZE_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        const plat::Settings settings(nlohmann::json{{"http", nlohmann::json::parse(c.http)}});
        const plat::HttpOptions o = plat::HttpOptionsFromSettings(settings);
        EXPECT_DOUBLE_EQ(o.connect_timeout_seconds, c.connect) << c.http;
        EXPECT_DOUBLE_EQ(o.total_timeout_seconds, c.total) << c.http;
        EXPECT_EQ(o.max_body_bytes, c.body) << c.http;
        EXPECT_EQ(o.max_redirects, c.redirects) << c.http;
    }
}

// A slash on both sides becomes one and a slash on neither side is added. If either part is empty,
// the other comes back unchanged, so no separator is put in front of a relative path or after a
// complete base.
TEST(JoinUrl, InsertsOneSeparator) {
    const struct {
        const char* base;
        const char* path;
        const char* want;
    } cases[] = {
        {"http://h:8081/", "export/topics.json", "http://h:8081/export/topics.json"},
        {"http://h:8081", "export/topics.json", "http://h:8081/export/topics.json"},
        {"http://h:8081/", "/api/event/3", "http://h:8081/api/event/3"},
        {"http://h:8081/res", "uploads/a.png", "http://h:8081/res/uploads/a.png"},
        {"", "uploads/a.png", "uploads/a.png"},
        {"http://h/", "", "http://h/"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::JoinUrl(c.base, c.path), c.want) << c.base;
}

}  // namespace
