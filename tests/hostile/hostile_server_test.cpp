// The game against a server that turned hostile: picture names that leave the cache, a body
// announced as 1 GiB, bodies that never end, a leaderboard of 100,000 players. The real HTTP
// client and the real data directory; the server is a plain loopback one that can stream.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"
#include "events/event_mode_controller.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/desktop_files.h"
#include "platform/log.h"
#include "platform/temp_dir.h"
#include "state/load_data_controller.h"
#include "state/records/item.h"
#include "state/remote_config_controller.h"
#include "state/state_test_support.h"
#include "state/world_time.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Not a JSON type: the library would compress JSON answers, far slower than it sends them.
constexpr const char* kUncompressed = "application/octet-stream";

// What the server does on a route.
enum class Answer { kPicture, kPictureBomb, kHuge, kEndless, kTrickle, kHugeBoard };

std::string Board(int players) {
    std::string body = R"({"success":"success","code":200,"data":{"leader_boards":[)";
    for (int i = 0; i < players; ++i) {
        if (i > 0) body += ',';
        body += R"({"name":"P)" + std::to_string(i) + R"(","avatar":"Layer-1","scores":[1,2,3]})";
    }
    return body + "]}}";
}

class HostileServer {
  public:
    HostileServer() {
        server_.set_keep_alive_max_count(1);
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            Serve(req.path, res);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~HostileServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    bool Running() const { return port_ > 0 && server_.is_running(); }

    Answer answer = Answer::kPicture;
    std::atomic<int> requests{0};
    std::atomic<size_t> sent{0};

  private:
    void Serve(const std::string&, httplib::Response& res) {
        switch (answer) {
            case Answer::kPicture: {
                const auto png = plat::testing::Slurp(fs::path(GLIMMORA_CONTENT_DIR) /
                                                      "builtin/ui/category/belt.png");
                res.set_content(png, "image/png");
                return;
            }
            case Answer::kPictureBomb: {
                // A PNG header declaring 100,000 x 100,000 pixels, and nothing after it.
                std::string png(
                    "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0",
                    29);
                res.set_content(png, "image/png");
                return;
            }
            case Answer::kHugeBoard:
                res.set_content(board_, kUncompressed);
                return;
            case Answer::kHuge:
                // 1 GiB announced, sent until the client hangs up.
                res.set_content_provider(
                    size_t{1} << 30, kUncompressed,
                    [this](size_t, size_t length, httplib::DataSink& sink) {
                        const std::string chunk(std::min<size_t>(length, 64 * 1024), ' ');
                        sent += chunk.size();
                        return !stopping_ && sink.write(chunk.data(), chunk.size());
                    });
                return;
            case Answer::kEndless:
            case Answer::kTrickle:
                // No length and no end; the trickle sends a byte every 20 ms.
                res.set_chunked_content_provider(
                    kUncompressed, [this](size_t, httplib::DataSink& sink) {
                        if (stopping_) return false;
                        const bool trickle = answer == Answer::kTrickle;
                        if (trickle) std::this_thread::sleep_for(20ms);
                        const std::string chunk(trickle ? 1 : 64 * 1024, ' ');
                        sent += chunk.size();
                        return sink.write(chunk.data(), chunk.size());
                    });
                return;
        }
    }

    const std::string board_ = Board(100000);
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};

// The controllers that read server answers, on the real HTTP client and a real data folder
// inside a parent folder that must stay as it was.
struct HostileWorld {
    explicit HostileWorld(double timeoutSeconds = 10.0) {
        fs::create_directories(root.path() / "data");
        // The built-in limits (32 MiB a body), the time-out cut short for the test.
        fake.settings.Merge(plat::Settings::Load(plat::Settings::BuiltinPath()).Values());
        fake.settings.Merge({{"http", {{"total_timeout_seconds", timeoutSeconds}}}});
        http = std::make_unique<plat::CurlHttpClient>(plat::HttpOptionsFromSettings(fake.settings));
        files = std::make_unique<plat::DesktopFiles>(
            plat::FileLocations{root.path() / "data", root.path() / "data" / "cache", {}});
        fake.services.http = http.get();
        fake.services.files = files.get();
        fake.services.scenes = &engine.scenes();
        remote = std::make_unique<RemoteConfigController>(fake.services);
        remote->serverApiUrl = server.Url();
        remote->serverResourceUrl = server.Url();
        remote->timeAPIUrl = server.Url("/api/ip");
        remote->timeAPIUrlBackup.clear();
        remote->isInitialize = true;
        loader = std::make_unique<LoadDataController>(fake.services);
        host = engine.persistentRoot()->CreateChild("EventModeController");
        events = std::make_unique<EventModeController>(fake.services, host);
    }
    ~HostileWorld() {
        events.reset();
        loader.reset();
        remote.reset();
    }
    // Every path below the parent folder but outside the data folder.
    std::vector<fs::path> Outside() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
            const fs::path rel = fs::relative(entry.path(), root.path());
            if (*rel.begin() != "data") out.push_back(rel);
        }
        return out;
    }

    HostileServer server;
    plat::testing::TempDir root;
    eng::Engine engine;
    test::FakeServices fake;
    std::unique_ptr<plat::CurlHttpClient> http;
    std::unique_ptr<plat::DesktopFiles> files;
    std::unique_ptr<RemoteConfigController> remote;
    std::unique_ptr<LoadDataController> loader;
    eng::Node* host = nullptr;
    std::unique_ptr<EventModeController> events;
};

TEST(HostileServer, PicturesLeavingTheCacheOrTooLargeToHoldAreRefused) {
    HostileWorld w;
    ASSERT_TRUE(w.server.Running());
    const std::string abs = (w.root.path() / "abs.png").string();
    const std::string names[] = {
        "../escape.png",
        "uploads/../../escape.png",
        abs,
        std::string("uploads/a\0/../../b.png", 22),
        "uploads\\..\\..\\escape.png",
    };
    for (const auto& name : names) {
        SCOPED_TRACE(plat::Excerpt(name));
        plat::LogCapture capture;
        Item item;
        item.image = name;
        int answers = 0;
        w.loader->LoadItem(item, [&](Picture image, Picture) {
            ++answers;
            EXPECT_EQ(image, nullptr);
        });
        std::optional<plat::Bytes> bytes{plat::Bytes{1}};
        w.loader->LoadByteOnServer(name, [&](std::optional<plat::Bytes> b) { bytes = b; });
        ASSERT_TRUE(w.http->Drain(5.0));
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(bytes.has_value());
        // One line per refused load, and no other.
        EXPECT_EQ(capture.Count("Refused picture name"), 2u);
        EXPECT_EQ(capture.Lines().size(), 2u);
    }
    EXPECT_EQ(w.server.requests, 0);
    EXPECT_TRUE(w.Outside().empty()) << w.Outside().front();

    // The same path with a sound name downloads and keeps the picture, inside the data folder.
    Item good;
    good.image = "uploads/item/belt.png";
    Picture got;
    w.loader->LoadItem(good, [&](Picture image, Picture) { got = image; });
    ASSERT_TRUE(w.http->Drain(5.0));
    EXPECT_NE(got, nullptr);
    EXPECT_TRUE(fs::is_regular_file(w.root.path() / "data" / "uploads/item/belt.png"));
    EXPECT_TRUE(w.Outside().empty());

    // A picture whose header asks for 40 GB is never decoded, and not kept.
    w.server.answer = Answer::kPictureBomb;
    plat::LogCapture capture;
    Item bomb;
    bomb.image = "uploads/item/bomb.png";
    got = nullptr;
    w.loader->LoadItem(bomb, [&](Picture image, Picture) { got = image; });
    ASSERT_TRUE(w.http->Drain(5.0));
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(capture.Count("Picture not decoded: a PNG of 100000 x 100000 pixels"), 1u);
    EXPECT_FALSE(fs::exists(w.root.path() / "data" / "uploads/item/bomb.png"));
}

TEST(HostileServer, OversizedAndEndlessAnswersAreCutAtTheLimitsAndNothingIsKept) {
    struct Case {
        const char* name;
        Answer answer;
        const char* line;  // what the one leaderboard line says
        double timeout;    // of each request: far past the cap's cut for the big answers, so a
                           // loaded machine still sees the cap, not the time-out
    };
    const Case cases[] = {
        {"1 GiB announced", Answer::kHuge, "not fetched: body over 33554432 bytes", 60},
        {"never-ending", Answer::kEndless, "not fetched: body over 33554432 bytes", 60},
        {"never-ending trickle", Answer::kTrickle, "not fetched: Operation timed out", 1.5},
        {"100,000 players", Answer::kHugeBoard, "refused: success \"success\", 100000 players", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostileWorld w(c.timeout);
        ASSERT_TRUE(w.server.Running());
        w.server.answer = c.answer;
        plat::LogCapture capture;

        int boards = 0;
        w.events->GetLeaderboard(1, [&](const auto&) { ++boards; });
        WorldTime clock(w.fake.services);
        clock.GetTime();
        Item item;
        item.image = "uploads/item/top.png";
        Picture picture =
            std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4), eng::Vec2{}, 100.0f);
        w.loader->LoadItem(item, [&](Picture image, Picture) { picture = image; });
        // Each request ends by itself, at the latest at its time-out.
        ASSERT_TRUE(w.http->Drain(c.timeout + 5.0));

        EXPECT_EQ(boards, 0);
        EXPECT_FALSE(w.fake.preferences.HasKey("EVENT_LEADERBOARD_1"));
        EXPECT_EQ(capture.Count("Leaderboard of event 1"), 1u);
        EXPECT_EQ(capture.Count(std::string("Leaderboard of event 1 ") + c.line), 1u)
            << (capture.Lines().empty() ? "" : capture.Lines()[0]);
        EXPECT_EQ(clock.currentState, WorldTime::State::Failed);
        EXPECT_EQ(picture, nullptr);
        EXPECT_FALSE(fs::exists(w.root.path() / "data" / "uploads/item/top.png"));
        EXPECT_TRUE(w.Outside().empty());
        // Far less than announced was ever sent: each of the three requests hung up at its cap.
        EXPECT_LT(w.server.sent.load(), size_t{256} << 20);
    }
}

}  // namespace
}  // namespace glim
