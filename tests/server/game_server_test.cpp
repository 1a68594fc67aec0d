/*
 * Drives a GameServer through real HTTP requests on loopback and compares statuses, bodies and the
 * collected file with what the fixture set up. The request tests build a ServerContent, start a
 * RunningServer from its options, check Bound() and then talk through httplib clients. The content
 * is declared before the server, so it is destroyed after the server thread has ended. Two tests
 * work without that path: one calls Bind, Stop and Listen directly, the other checks how fault
 * texts are parsed and matched.
 */
#include "game_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "server_fixture.h"
#include "state/records/parse_json.h"
#include "state/records/server_answer.h"

namespace glim::server {
namespace {

namespace fs = std::filesystem;

TEST(GameServer, ServesContentPicturesConfigAndTime) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    auto client = server.Client();

    struct Case {
        const char* path;
        fs::path file;
        const char* type;
    };
    const Case cases[] = {
        {"/export/topics.json", content.Dir() / "export/topics.json", "application/json"},
        {"/export/sub/tasks.json", content.Dir() / "export/sub/tasks.json", "application/json"},
        {"/uploads/item/dress.png", content.Dir() / "uploads/item/dress.png", "image/png"},
        {"/config", content.Dir() / "config.json", "application/json"},
    };
    for (const auto& c : cases) {
        auto res = client.Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, 200) << c.path;
        // The expected body is read back from disk, so the answer has to match the file byte for
        // byte.
        EXPECT_EQ(res->body, Read(c.file)) << c.path;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
    }

    auto time = client.Get("/api/ip");
    ASSERT_TRUE(time);
    TimeData answer;
    ASSERT_TRUE(ParseJson(time->body, answer, "time"));
    // The fixture pins the clock at 1700000000, which is 19675 whole days and 80000 seconds; the
    // rest is 22 h 13 min 20 s, the time of day in the text below.
    EXPECT_EQ(answer.unixtime, 1700000000);
    EXPECT_EQ(answer.datetime, "2023-11-14T22:13:20+00:00");
}

TEST(GameServer, EventLeaderboardIsStablePerEventId) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    auto client = server.Client();

    auto first = client.Get("/api/event/42");
    auto again = client.Get("/api/event/42");
    auto other = client.Get("/api/event/43");
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(first->status, 200);
    // Whole bodies are compared, so the board may not depend on the time of the request or on how
    // many came before it.
    EXPECT_EQ(first->body, again->body);
    EXPECT_NE(first->body, other->body);

    ResponseAPI board;
    ASSERT_TRUE(ParseJson(first->body, board, "leaderboard"));
    EXPECT_EQ(board.code, 200);
    ASSERT_EQ(board.data.leader_boards.size(), 100u);
    for (const auto& row : board.data.leader_boards) {
        EXPECT_EQ(row.scores.size(), board.data.leader_boards[0].scores.size());
        EXPECT_FALSE(row.isPlayer);
    }
    EXPECT_FALSE(board.data.leader_boards[0].scores.empty());
    // The static function yields the same text without a server instance, so the id alone
    // determines the board.
    EXPECT_EQ(first->body, GameServer::LeaderboardBody("42"));

    // An id that is empty, not a number or eleven digits long is answered as an unknown path, not
    // with a board.
    for (const char* bad : {"/api/event/", "/api/event/abc", "/api/event/12345678901"}) {
        auto res = client.Get(bad);
        ASSERT_TRUE(res) << bad;
        EXPECT_EQ(res->status, 404) << bad;
    }
}

TEST(GameServer, CollectAppendsEveryLineOfEveryBatch) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    auto client = server.Client();

    auto a =
        client.Post("/collect", "{\"event\":\"a\"}\n{\"event\":\"b\"}\n", "application/x-ndjson");
    // The carriage return is dropped and the blank line skipped, so this batch adds a single line.
    auto b = client.Post("/collect", "{\"event\":\"c\"}\r\n\n", "application/x-ndjson");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->status, 204);
    EXPECT_EQ(b->status, 204);
    // The game's own batches are one JSON array: one line per event.
    auto array = client.Post("/collect", R"([{"event":"d"}, {"event":"e","params":{"n":1}}])",
                             "application/json");
    ASSERT_TRUE(array);
    EXPECT_EQ(array->status, 204);
    const std::string collected =
        "{\"event\":\"a\"}\n{\"event\":\"b\"}\n{\"event\":\"c\"}\n{\"event\":\"d\"}\n"
        "{\"event\":\"e\",\"params\":{\"n\":1}}\n";
    // The file is compared as a whole, which also checks the order of the batches and that no line
    // is written twice.
    EXPECT_EQ(Read(content.Root() / "collected.jsonl"), collected);

    // Bodies above the bound, not JSON anywhere, or nested past the limit (which re-writing
    // the events would recurse through) are refused and nothing is written.
    const struct {
        std::string body;
        int status;
    } refused[] = {
        {std::string(300 * 1024, 'x'), 413},
        {"not json", 400},
        {"{\"event\":\"f\"}\n{\"event\":", 400},
        {std::string(100000, '[') + std::string(100000, ']'), 400},
        {"{\"event\":\"g\"}\n" + std::string(50000, '[') + std::string(50000, ']'), 400}};
    // The first body is 300 KiB against the fixture's bound of 256 KiB. The 200000 brackets stay
    // below that bound (262144 bytes), so it is their nesting that gets them refused. Two bodies
    // open with a valid line and fail on the second: a batch must be checked to its end before its
    // first line is appended, or events f and g would show up in the file.
    for (const auto& r : refused) {
        auto res = client.Post("/collect", r.body, "application/json");
        ASSERT_TRUE(res) << r.body;
        EXPECT_EQ(res->status, r.status) << r.body;
    }
    EXPECT_EQ(Read(content.Root() / "collected.jsonl"), collected);

    // A compressed body small enough on the wire would unpack far past the bound.
    auto zipped = server.Client();
    // From here the client compresses its request bodies and names the coding in a header.
    zipped.set_compress(true);
    std::string many = "[{\"event\":\"z\"}";
    while (many.size() < 1024 * 1024) many += ",{\"event\":\"z\"}";
    auto bomb = zipped.Post("/collect", many + "]", "application/json");
    ASSERT_TRUE(bomb);
    // The status is 415 and not 413: the coding itself is refused, before the unpacked size of
    // over 1 MiB comes into play.
    EXPECT_EQ(bomb->status, 415);
    EXPECT_TRUE(Read(content.Root() / "collected.jsonl") == collected) << "the batch was unpacked";
}

TEST(GameServer, PathsStayInsideTheContentDirectory) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    auto client = server.Client();

    // The client sends these paths as spelled, without encoding them again. Several lead to files
    // that do exist, such as config.json or topics.json behind a dot segment, so a 404 there means
    // the spelling was refused. The leak.json and outside entries contain no dot segments; they
    // are symlinks made by the fixture, and show up as leaving the directory once the links are
    // resolved. The %00 entry would name the existing picture if the path were cut at the zero
    // byte.
    const char* refused[] = {
        "/export/../config.json",
        "/export/%2e%2e/config.json",
        "/export/%2E%2E%2Fconfig.json",
        "/export/..%2f..%2fsecret.txt",
        "/export//etc/passwd",
        "/export/%2Fetc%2Fpasswd",
        "/uploads/../config.json",
        "/uploads/%2e%2e/%2e%2e/secret.txt",
        "/export/leak.json",
        "/uploads/outside/secret.txt",
        "/export/./topics.json",
        "/export/sub/",
        "/export/missing.json",
        "/uploads/item/dress.png%00.json",
        "/export/..\\config.json",
        "/export",
    };
    for (const char* path : refused) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        // The outside file holds this very word, and some of the paths do too, so an answer may
        // neither leak the file nor echo such a path.
        EXPECT_EQ(res->body.find("secret"), std::string::npos) << path;
    }
}

TEST(GameServer, RequestLineAndHeadersAreBounded) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    auto client = server.Client();
    auto longLine = client.Get("/export/" + std::string(20000, 'a'));
    ASSERT_TRUE(longLine);
    // Which error an overlong request line gets is left open; it just has to be one.
    EXPECT_GE(longLine->status, 400);
    httplib::Headers many;
    for (int i = 0; i < 200; ++i) many.emplace("X-Pad-" + std::to_string(i), "1");
    auto manyHeaders = client.Get("/export/topics.json", many);
    ASSERT_TRUE(manyHeaders);
    EXPECT_EQ(manyHeaders->status, 431);
    auto longHeader = client.Get("/export/topics.json", {{"X-Pad", std::string(20000, 'a')}});
    // Both a cut connection and an error status are accepted. The result is tested first because
    // it is empty when no answer came.
    EXPECT_FALSE(longHeader && longHeader->status == 200);
}

TEST(GameServer, OnlyTheListedMethodsAreServed) {
    ServerContent content;
    RunningServer server(Options(content));
    ASSERT_TRUE(server.Bound());
    auto client = server.Client();

    // A known path with the wrong method gives 405, while a path without a route gives 404
    // whatever the method, as the last two checks show.
    EXPECT_EQ(client.Put("/config", "{}", "application/json")->status, 405);
    EXPECT_EQ(client.Delete("/export/topics.json")->status, 405);
    EXPECT_EQ(client.Post("/api/ip", "", "text/plain")->status, 405);
    EXPECT_EQ(client.Get("/collect")->status, 405);
    EXPECT_EQ(client.Patch("/uploads/item/dress.png", "", "text/plain")->status, 405);
    EXPECT_EQ(client.Get("/")->status, 404);
    EXPECT_EQ(client.Post("/elsewhere", "", "text/plain")->status, 404);
}

TEST(GameServer, FaultKnobsActOnTheirRoutesOnly) {
    ServerContent content;
    ServerOptions options = Options(content);
    // The parsed optional is dereferenced without a check, so each text in this list has to be a
    // valid knob.
    for (const char* text :
         {"/api/ip=delay:1500", "/export/*=status:503", "/api/event/*=garbage", "/config=drop"})
        options.faults.push_back(*ParseFault(text));
    RunningServer server(options);
    ASSERT_TRUE(server.Bound());

    // The 200 ms read timeout ends well before the 1500 ms delay; the 10 s one below outlasts it,
    // which shows that the answer is late and not lost.
    auto slow = server.Client(200).Get("/api/ip");
    EXPECT_FALSE(slow) << "a delayed answer outlasts a short read timeout";
    auto patient = server.Client(10000).Get("/api/ip");
    ASSERT_TRUE(patient);
    EXPECT_EQ(patient->status, 200);

    auto client = server.Client();
    auto status = client.Get("/export/topics.json");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 503);

    auto garbage = client.Get("/api/event/7");
    ASSERT_TRUE(garbage);
    // The garbage knob leaves the status at 200 and spoils the body, so a caller notices it when
    // parsing.
    EXPECT_EQ(garbage->status, 200);
    ResponseAPI board;
    EXPECT_FALSE(ParseJson(garbage->body, board, "leaderboard"));

    auto dropped = client.Get("/config");
    // A drop may reach the client as no result or as a broken answer; what must not arrive is a
    // 200 with a body.
    EXPECT_FALSE(dropped && dropped->status == 200 && !dropped->body.empty());

    // Routes without a knob answer normally.
    auto picture = client.Get("/uploads/item/dress.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
}

// A stop that comes before the accept loop starts (a signal at start-up, a test that ends
// early) still ends Listen().
TEST(GameServer, StopBeforeListenIsNotLost) {
    ServerContent content;
    ServerOptions options = Options(content);
    options.port = 0;
    GameServer server(options);
    ASSERT_TRUE(server.Bind());
    server.Stop();
    // Listen() runs on another thread, so a lost stop shows up as a timeout here and does not hang
    // the test.
    auto listening = std::async(std::launch::async, [&] { server.Listen(); });
    // The future from std::async waits in its destructor until Listen() returns. Without the
    // second Stop() below, a failure would be reported and the test would then block for good.
    if (listening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "Listen() kept serving after Stop()";
        server.Stop();  // the loop runs now, so this one ends it
    }
}

TEST(Fault, ParsesTheKnobTexts) {
    struct Case {
        const char* text;
        bool valid;
        Fault::Kind kind;
        int value;
    };
    // Delay and status need a number, and a status of 99 is too low. Garbage and drop take none,
    // so drop:1 is refused and their value stays 0. The path must be present and begin with a
    // slash. For refused texts the kind and value columns are fillers that the loop skips.
    const Case cases[] = {
        {"/api/ip=delay:250", true, Fault::Kind::kDelay, 250},
        {"/export/*=status:500", true, Fault::Kind::kStatus, 500},
        {"/config=garbage", true, Fault::Kind::kGarbage, 0},
        {"/collect=drop", true, Fault::Kind::kDrop, 0},
        {"/api/ip=delay:", false, {}, 0},
        {"/api/ip=delay:-5", false, {}, 0},
        {"/api/ip=status:99", false, {}, 0},
        {"/api/ip=status:abc", false, {}, 0},
        {"/api/ip=drop:1", false, {}, 0},
        {"/api/ip=explode", false, {}, 0},
        {"api/ip=drop", false, {}, 0},
        {"=drop", false, {}, 0},
        {"/api/ip", false, {}, 0},
    };
    for (const auto& c : cases) {
        auto fault = ParseFault(c.text);
        // This has to be an ASSERT: going on after a mismatch could dereference an empty optional.
        ASSERT_EQ(fault.has_value(), c.valid) << c.text;
        if (!fault) continue;
        EXPECT_EQ(fault->kind, c.kind) << c.text;
        EXPECT_EQ(fault->value, c.value) << c.text;
    }
    const Fault prefix = *ParseFault("/export/*=drop");
    EXPECT_TRUE(prefix.Matches("/export/topics.json"));
    EXPECT_FALSE(prefix.Matches("/exported"));
    const Fault exact = *ParseFault("/api/ip=drop");
    EXPECT_TRUE(exact.Matches("/api/ip"));
    EXPECT_FALSE(exact.Matches("/api/ip2"));
}

}  // namespace
}  // namespace glim::server
