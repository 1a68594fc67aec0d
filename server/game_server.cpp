/*
 * Answers complete HTTP requests in memory. The gate reads a request from its socket and calls
 * Answer on a worker thread, where the HTTP library parses and routes it over a string-backed
 * stream; the collected bytes go back to the gate for sending. Routes registers the handlers once,
 * during construction, behind a filter that checks the method and path and applies faults first.
 * Handlers may run on several workers at once, so the leaderboard generator and the collect file
 * are each guarded by a mutex.
 */
#include "game_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "content_path.h"
#include "engine/random.h"
#include "events/leaderboard_generator.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/outside_file.h"
#include "state/records/parse_json.h"
#include "state/records/server_answer.h"

namespace glim::server {

namespace fs = std::filesystem;

namespace {

// 64 MiB. A served file is held in memory whole as the response body, so this also limits what one
// answer can take.
constexpr uintmax_t kMaxServedBytes = 64u << 20;
// A few ranges serve every real client; each range beyond would cost another copy of the file.
constexpr size_t kMaxRanges = 4;
// Not JSON and not a picture: what a broken proxy might send.
constexpr std::string_view kGarbage = "\x01\x7f<html>garbage{{\"\xff";

// The generator's instance slot is process-wide; one board is drawn at a time.
std::mutex generatorMutex;

const char* ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".ogg") return "audio/ogg";
    if (ext == ".wav") return "audio/wav";
    return "application/octet-stream";
}

std::optional<std::string> ReadWhole(const fs::path& file) {
    return plat::ReadOutsideText(file, kMaxServedBytes);
}

void NotFound(httplib::Response& res) {
    res.status = 404;
    res.set_content("not found\n", "text/plain");
}

// The events of one posted batch, one compact JSON text each: the game posts a JSON array,
// other senders may post one JSON value per line. Nothing when any part is not JSON, so the
// collect file never takes a torn or foreign line.
std::optional<std::vector<std::string>> CollectedEvents(const std::string& body) {
    std::vector<std::string> events;
    // A lone JSON object is valid but no array, so it falls through to the line loop and counts as
    // one event. An object spread over several lines fails there, because its first line is not
    // JSON by itself. An empty body gives an empty list, not a refusal.
    const std::optional<nlohmann::json> whole = plat::ParseJson(body);
    if (whole && whole->is_array()) {
        // dump() without an indent writes no line breaks and escapes those inside strings, which
        // keeps one event on one line.
        for (const auto& event : *whole) events.push_back(event.dump());
        return events;
    }
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        const std::optional<nlohmann::json> event = plat::ParseJson(line);
        if (!event) return std::nullopt;
        events.push_back(event->dump());
    }
    return events;
}

// The request the gate read, as the HTTP library reads it; the answer goes back to the gate.
class GateStream : public httplib::Stream {
  public:
    // Only a reference is kept, so the request must outlive the stream; Answer holds both for a
    // single call.
    explicit GateStream(const GateRequest& request) : request_(request) {}
    bool is_readable() const override { return read_ < request_.bytes.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        // Once everything has been read this is 0, which the library takes as the end of the
        // connection.
        const size_t n = std::min(size, request_.bytes.size() - read_);
        std::memcpy(ptr, request_.bytes.data() + read_, n);
        read_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        // Takes everything at once. The gate sends it later, so a client that reads slowly does
        // not hold a worker.
        out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = request_.remoteIp;
        port = request_.remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = request_.localIp;
        port = request_.localPort;
    }
    // Not a socket: the library only checks it against select()'s limit.
    socket_t socket() const override { return -1; }

    std::string out;

  private:
    const GateRequest& request_;
    size_t read_ = 0;
};

bool IsGetRoute(const std::string& path) {
    return path == "/api/ip" || path == "/config" || path.starts_with("/export/") ||
           path.starts_with("/uploads/") || path.starts_with("/api/event/");
}

}  // namespace

// The HTTP library's request handling, reached one complete request at a time.
class RoutedServer : public httplib::Server {
  public:
    // process_request is protected in the library, so it takes a subclass to call it.
    bool Serve(httplib::Stream& stream, bool closeAfter, bool& closed) {
        return process_request(stream, closeAfter, closed, nullptr);
    }
};

GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)),
      http_(std::make_unique<RoutedServer>()),
      gate_(
          [this] {
              // Built from options_, which must therefore be declared before gate_ in the class:
              // members are initialised in declaration order. The same order destroys the gate
              // before the options and the router its handler uses.
              GateLimits limits;
              limits.readTimeout = options_.readTimeout;
              limits.writeTimeout = options_.writeTimeout;
              limits.idleTimeout = options_.idleTimeout;
              limits.maxHeadBytes = options_.maxHeadBytes;
              limits.maxBodyBytes = options_.maxBodyBytes;
              return limits;
          }(),
          [this](const GateRequest& request) { return Answer(request); }) {
    Routes();
}

// Runs one request through the library and tells the gate whether to keep the connection. It ends
// when the library reports it closed, when processing failed, or when the gate had marked the
// request as the last.
GateAnswer GameServer::Answer(const GateRequest& request) {
    GateStream stream(request);
    bool closed = false;
    const bool ok = http_->Serve(stream, request.lastOnConnection, closed);
    // A failed answer (a dropped body) ends its connection with whatever was written.
    return {std::move(stream.out), closed || !ok || request.lastOnConnection};
}

// Stop only asks Listen to end and does not wait for it, so a thread still inside Listen must be
// joined before the object is destroyed.
GameServer::~GameServer() {
    Stop();
}

// The text is hashed, not the number, so "1" and "01" have different seeds. Multiplication wraps
// modulo 2^64 by design, and the unsigned char keeps bytes above 127 from being sign-extended. An
// empty id returns the starting value.
uint64_t GameServer::EventSeed(std::string_view eventId) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : eventId) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string GameServer::LeaderboardBody(std::string_view eventId) {
    std::lock_guard lock(generatorMutex);
    // A fresh generator for each call: the draw depends on the id alone and not on what was
    // requested before.
    eng::Random random(EventSeed(eventId));
    LeaderboardGenerator generator(random);
    return ToJsonText(LeaderboardGenerator::ToResponse(
        generator.Generate(generator._numday, generator._maxScoreInDay)));
}

void GameServer::Routes() {
    auto& http = *http_;
    // The same figure as the gate's own body limit, so the two layers agree on what is too large.
    http.set_payload_max_length(options_.maxBodyBytes);

    http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        plat::Log().info("{} {} {} {}", plat::Excerpt(req.method, 16), plat::Excerpt(req.path, 200),
                         res.status, res.body.size());
    });

    // Only the listed methods, then the fault knobs, before any route runs.
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.ranges.size() > kMaxRanges) {
            res.status = 416;
            res.set_content("too many ranges\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        // The body bound counts the bytes as sent: a compressed body could unpack far past
        // it, and the game never compresses what it posts.
        const auto [encoding, encodingEnd] = req.headers.equal_range("Content-Encoding");
        if (std::any_of(encoding, encodingEnd,
                        [](const auto& h) { return h.second != "identity"; })) {
            res.status = 415;
            res.set_content("compressed request bodies are not accepted\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Two flags tell a wrong method from a wrong path: POST /config is known but not allowed
        // and gets 405 with "Allow: GET", while GET /nothing is neither and gets 404. HEAD on a
        // known route gets 405 as well.
        const bool allowed = (req.method == "GET" && IsGetRoute(req.path)) ||
                             (req.method == "POST" && req.path == "/collect");
        const bool known = IsGetRoute(req.path) || req.path == "/collect";
        if (!allowed && known) {
            res.status = 405;
            res.set_header("Allow", req.path == "/collect" ? "POST" : "GET");
            res.set_content("method not allowed\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!allowed) {
            NotFound(res);
            return httplib::Server::HandlerResponse::Handled;
        }
        // Looked up after the method check, so a fault on "/collect" only ever meets a POST.
        const Fault* fault = FindFault(options_.faults, req.path);
        if (!fault) return httplib::Server::HandlerResponse::Unhandled;
        switch (fault->kind) {
            case Fault::Kind::kDelay:
                // The sleep occupies a gate worker for its whole length. Unhandled then lets the
                // real route answer, so a delay changes the timing and not the content.
                std::this_thread::sleep_for(std::chrono::milliseconds(fault->value));
                return httplib::Server::HandlerResponse::Unhandled;
            case Fault::Kind::kStatus:
                res.status = fault->value;
                res.set_content("injected status\n", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            case Fault::Kind::kGarbage:
                res.status = 200;
                res.set_content(std::string(kGarbage), "application/json");
                return httplib::Server::HandlerResponse::Handled;
            case Fault::Kind::kDrop:
                // Headers promise a body that never comes: the connection closes mid-answer.
                res.set_content_provider(1024, "application/json",
                                         [](size_t, size_t, httplib::DataSink&) { return false; });
                return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // The returned handler owns its copy of the root, since it is called long after Routes has
    // returned.
    auto serveFrom = [](fs::path root) {
        return [root = std::move(root)](const httplib::Request& req, httplib::Response& res) {
            auto file = ContentPath(root, req.matches[1].str());
            // A refused path and a failed read both end in the same 404. Bytes exist only when the
            // file does, which makes the dereference for the content type valid.
            auto bytes = file ? ReadWhole(*file) : std::nullopt;
            if (!bytes) return NotFound(res);
            res.set_content(std::move(*bytes), ContentType(*file));
        };
    };
    // The captured group decides the root: "/export/a/b.json" looks up "a/b.json" under export,
    // while an uploads path keeps its "uploads/" prefix and so starts one level higher.
    http.Get(R"(/export/(.+))", serveFrom(options_.content / "export"));
    http.Get(R"(/(uploads/.+))", serveFrom(options_.content));

    http.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
        auto file = ContentPath(options_.content, "config.json");
        auto bytes = file ? ReadWhole(*file) : std::nullopt;
        if (!bytes) return NotFound(res);
        res.set_content(std::move(*bytes), "application/json");
    });

    // The filter lets through anything under /api/event/, but only an optional minus and one to
    // ten digits match here; other ids end as the library's 404.
    http.Get(R"(/api/event/(-?[0-9]{1,10}))",
             [](const httplib::Request& req, httplib::Response& res) {
                 res.set_content(LeaderboardBody(req.matches[1].str()), "application/json");
             });

    http.Get("/api/ip", [this](const httplib::Request&, httplib::Response& res) {
        const int64_t now =
            options_.time ? *options_.time : static_cast<int64_t>(std::time(nullptr));
        TimeData answer;
        answer.unixtime = static_cast<int>(now);
        const std::time_t t = static_cast<std::time_t>(now);
        // gmtime_r fills a local struct; gmtime would share one buffer between the worker threads.
        // As the fields are UTC, the fixed +00:00 is right: 1767225600 gives
        // 2026-01-01T00:00:00+00:00.
        std::tm utc{};
        gmtime_r(&t, &utc);
        char text[40];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
        answer.datetime = text;
        res.set_content(ToJsonText(answer), "application/json");
    });

    http.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
        // The whole batch is parsed before the file is opened, so one bad line means nothing is
        // written. This also holds without a collect file: a bad batch still gets 400.
        const std::optional<std::vector<std::string>> events = CollectedEvents(req.body);
        if (!events) {
            res.status = 400;
            res.set_content("expected a JSON array of events or JSON lines\n", "text/plain");
            return;
        }
        if (options_.collectFile.empty()) {
            res.status = 204;
            return;
        }
        // Held until the stream closes, so the lines of two batches do not interleave.
        std::lock_guard lock(collectMutex_);
        std::ofstream out(options_.collectFile, std::ios::app | std::ios::binary);
        for (const std::string& event : *events) out << event << '\n';
        // Flushing first brings buffered write errors into the stream state; otherwise they would
        // surface only in the destructor, after a 204.
        out.flush();
        if (!out) {
            plat::Log().warn("Cannot append to the collect file {}", options_.collectFile.string());
            res.status = 500;
            return;
        }
        res.status = 204;
    });
}

bool GameServer::Bind() {
    if (!gate_.Bind(options_.host, options_.port)) return false;
    // With port 0 in the options the system chooses, so the real number is read back from the
    // gate.
    port_ = gate_.Port();
    return true;
}

void GameServer::Listen() {
    // Blocks: the calling thread becomes the gate's poll loop until Stop is called from elsewhere.
    gate_.Run();
}

void GameServer::Stop() {
    gate_.Stop();
}

}  // namespace glim::server
