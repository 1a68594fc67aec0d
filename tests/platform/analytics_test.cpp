/*
 * Logs events through LocalAnalytics into a temporary directory, reads the JSON lines back, and
 * checks uploading against a fake HTTP client. An event goes into the log file; with a collector
 * set it also waits on disk until a batch is full, and the batch stays there until the collector
 * accepts it. A restart is played by destroying the object and building another over the same
 * directory, so whatever the second one sends must have come from disk. The fake client delivers
 * its answers in Drain(), so the checks on uploads come after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "fakes/fake_http_client.h"
#include "platform/desktop/local_analytics.h"
#include "platform/desktop/local_attribution.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace {

// The fake client's answers are registered under this string, so the upload settings must use the
// very same one.
constexpr const char* kCollector = "http://127.0.0.1:8081/collect";

// A missing file gives an empty list, because the loop never runs. Each line is parsed alone, so a
// broken line throws and fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(LocalAnalytics, EventLineKeepsTypesOrderUserIdAndProperties) {
    plat::testing::TempDir dir;
    plat::VirtualClock clock(1767225600.5);
    plat::LocalAnalytics analytics(dir.path(), clock);
    // Logged before the user id is set: the id belongs to events from then on, and this line must
    // lack the key altogether.
    analytics.LogEvent("game_load_failed");
    analytics.SetUserId("7c4b8a1e-0000-4000-8000-000000000001");
    analytics.SetUserProperty("vip", "1");
    // The values are chosen to lose their type easily: "1203" is text made of digits, and 1 << 40
    // is 1099511627776, too large for 32 bits.
    analytics.LogEvent("items_submitted", {{"type_1", "1203"},
                                           {"mode", "normal"},
                                           {"level", int64_t{5}},
                                           {"big", int64_t{1} << 40},
                                           {"load_time", 2.5}});

    const auto lines = ReadLines(plat::LocalAnalytics::EventLogPath(dir.path()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "game_load_failed");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_FALSE(lines[0].contains("user_id"));

    const nlohmann::json& e = lines[1];
    EXPECT_DOUBLE_EQ(e["time"].get<double>(), 1767225600.5);
    EXPECT_EQ(e["user_id"], "7c4b8a1e-0000-4000-8000-000000000001");
    EXPECT_EQ(e["user_properties"]["vip"], "1");
    const nlohmann::json& p = e["params"];
    EXPECT_TRUE(p["type_1"].is_string());
    EXPECT_EQ(p["type_1"], "1203");
    EXPECT_TRUE(p["level"].is_number_integer());
    EXPECT_EQ(p["level"].get<int64_t>(), 5);
    EXPECT_EQ(p["big"].get<int64_t>(), int64_t{1} << 40);
    EXPECT_TRUE(p["load_time"].is_number_float());
    EXPECT_DOUBLE_EQ(p["load_time"].get<double>(), 2.5);
    // Parameters in the order they were given.
    std::ifstream in(plat::LocalAnalytics::EventLogPath(dir.path()));
    // The raw text is searched because nlohmann::json sorts object keys by default. A parsed
    // object would put mode before type_1 whatever the file says.
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_LT(second.find("\"type_1\""), second.find("\"mode\""));
    EXPECT_LT(second.find("\"level\""), second.find("\"load_time\""));
}

TEST(LocalAnalytics, PrintEventLogTails) {
    plat::testing::TempDir dir;
    std::ostringstream none;
    // With no log written yet the call returns 1; the later calls that print something return 0.
    EXPECT_EQ(plat::PrintEventLog(dir.path().string(), 0, none), 1);

    plat::VirtualClock clock;
    plat::LocalAnalytics analytics(dir.path(), clock);
    for (const char* name : {"spin_open", "roadmap_open", "shop_open"}) analytics.LogEvent(name);
    // A tail of 0 prints the whole log, and so does one longer than the log, such as 9 for three
    // events. A tail of 2 keeps the last two, still oldest first.
    const struct {
        int tail;
        std::vector<std::string> names;
    } cases[] = {{0, {"spin_open", "roadmap_open", "shop_open"}},
                 {2, {"roadmap_open", "shop_open"}},
                 {9, {"spin_open", "roadmap_open", "shop_open"}}};
    for (const auto& c : cases) {
        std::ostringstream out;
        ASSERT_EQ(plat::PrintEventLog(dir.path().string(), c.tail, out), 0);
        std::istringstream lines(out.str());
        std::vector<std::string> names;
        for (std::string l; std::getline(lines, l);)
            names.push_back(nlohmann::json::parse(l)["name"]);
        EXPECT_EQ(names, c.names) << "tail " << c.tail;
    }
}

// analytics/ as a link planted in the data directory: the event log, the spool, the outbox and
// the attribution log are never written through it; each says so once.
TEST(LocalAnalytics, LinkedFolderIsNeverWrittenThrough) {
    plat::testing::TempDir dir;
    const auto data = dir / "data";
    // The link's target lies beside the data directory and not in it, yet goes away with the same
    // temporary directory.
    const auto foreign = dir / "foreign";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(foreign);
    std::filesystem::create_directory_symlink(foreign, data / "analytics");
    plat::VirtualClock clock;
    plat::FakeHttpClient http;
    plat::LogCapture log;
    {
        // With batches of 2, five events fill two batches and leave one over for Flush(), so both
        // the spool and the outbox are tried. The block ends before the checks, so anything the
        // destructors write is covered as well.
        plat::LocalAnalytics analytics(data, clock, &http,
                                       {.collector_url = kCollector, .batch_size = 2});
        plat::LocalAttribution attribution(data, clock);
        attribution.Initialize("token", false);
        for (int i = 0; i < 5; ++i) analytics.LogEvent("e" + std::to_string(i));
        attribution.TrackEvent("tok", {});
        analytics.Flush();
    }
    EXPECT_TRUE(std::filesystem::is_empty(foreign));
    // Five events fail to reach the event log and two records fail to reach the attribution log,
    // but each kind of failure is reported once and not per record.
    EXPECT_EQ(log.Count("Analytics: cannot use"), 1u);
    EXPECT_EQ(log.Count("Analytics: cannot append"), 1u);
    EXPECT_EQ(log.Count("Attribution: cannot append"), 1u);
}

TEST(LocalAnalytics, LogIsCutIntoTwoGenerationsAndPrintedInOrder) {
    plat::testing::TempDir dir;
    plat::VirtualClock clock;
    plat::LocalAnalytics analytics(dir.path(), clock);
    analytics.SetMaxLogBytes(300);
    for (int i = 0; i < 20; ++i) analytics.LogEvent("e" + std::to_string(i));

    for (const auto& path : {plat::LocalAnalytics::EventLogPath(dir.path()),
                             plat::LocalAnalytics::OlderEventLogPath(dir.path())}) {
        // The limit holds for each file by itself, so the cut has to come before the line that
        // would pass 300 bytes. file_size throws for a missing file, so the older generation must
        // exist too.
        EXPECT_LE(std::filesystem::file_size(path), 300u) << path;
    }
    std::ostringstream out;
    ASSERT_EQ(plat::PrintEventLog(dir.path().string(), 0, out), 0);
    std::istringstream lines(out.str());
    std::vector<std::string> names;
    for (std::string l; std::getline(lines, l);) names.push_back(nlohmann::json::parse(l)["name"]);
    ASSERT_FALSE(names.empty());
    EXPECT_LT(names.size(), 20u) << "the oldest generation is dropped";
    // How many events survive depends on the length of a line, so the first number is read from
    // the output, with the leading "e" cut off. The rest must count up from it without a gap,
    // across the border between the two files.
    const int first = std::stoi(names.front().substr(1));
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], "e" + std::to_string(first + static_cast<int>(i)));
    }
    EXPECT_EQ(names.back(), "e19");
}

TEST(LocalAnalytics, BatchWaitsOnDiskUntilTheCollectorAcceptsIt) {
    plat::testing::TempDir dir;
    plat::VirtualClock clock;
    plat::AnalyticsUpload upload{kCollector, 2, {}};
    // The collector is down, then answers an error: the batch stays.
    for (auto down :
         {+[](plat::FakeHttpClient& h) { h.SetFailure(kCollector, plat::HttpError::Connect); },
          +[](plat::FakeHttpClient& h) { h.SetText(kCollector, "busy", 503); }}) {
        plat::FakeHttpClient http;
        down(http);
        plat::LocalAnalytics analytics(dir.path(), clock, &http, upload);
        // In the first pass nothing has been sent yet, so two events are logged to make a batch.
        // In the second pass the constructor finds that batch on disk and sends it at once.
        // Without this condition the second pass would add another batch, and the count of 1 below
        // would fail.
        if (http.sent.empty()) {
            analytics.LogEvent("spin_open");
            analytics.LogEvent("source", {{"amount", int64_t{100}}});  // fills the batch
        }
        http.Drain(1.0);
        // One attempt and no more: a failed upload is not repeated within the second that is
        // drained.
        EXPECT_EQ(http.sent.size(), 1u);
        EXPECT_EQ(analytics.WaitingBatches(), 1u);
    }
    {
        // Next run, one event short of a batch, collector up: the old batch goes out first.
        plat::FakeHttpClient http;
        http.SetText(kCollector, "ok");
        plat::LocalAnalytics analytics(dir.path(), clock, &http, upload);
        analytics.LogEvent("shop_open");
        http.Drain(1.0);
        ASSERT_EQ(http.sent.size(), 1u);
        EXPECT_EQ(http.sent[0].method, "POST");
        EXPECT_EQ(http.sent[0].content_type, "application/json");
        const nlohmann::json body = nlohmann::json::parse(http.sent[0].body);
        ASSERT_TRUE(body.is_array());
        ASSERT_EQ(body.size(), 2u);
        EXPECT_EQ(body[0]["name"], "spin_open");
        // The parameter was logged two objects earlier, so the order of the events and their
        // values have both survived on disk.
        EXPECT_EQ(body[1]["params"]["amount"], 100);
        EXPECT_EQ(analytics.WaitingBatches(), 0u);
    }
    {
        // The event that was short of a batch was kept too and leaves with the next start.
        plat::FakeHttpClient http;
        http.SetText(kCollector, "ok");
        plat::LocalAnalytics analytics(dir.path(), clock, &http, upload);
        http.Drain(1.0);
        ASSERT_EQ(http.sent.size(), 1u);
        // The start sends a leftover smaller than the batch size of 2, without waiting for a
        // second event.
        EXPECT_EQ(nlohmann::json::parse(http.sent[0].body)[0]["name"], "shop_open");
    }
    // Three events were logged in all, so sending a batch again must not add lines to the event
    // log.
    EXPECT_EQ(ReadLines(plat::LocalAnalytics::EventLogPath(dir.path())).size(), 3u);
}

TEST(LocalAnalytics, OutboxKeepsOnlyTheNewestBatchesWhileTheCollectorIsAway) {
    plat::testing::TempDir dir;
    plat::VirtualClock clock;
    // Each event is a batch of its own, and the last field lets at most three batches wait.
    plat::AnalyticsUpload upload{kCollector, 1, {}, 3};
    {
        plat::FakeHttpClient http;
        http.SetFailure(kCollector, plat::HttpError::Connect);
        plat::LocalAnalytics analytics(dir.path(), clock, &http, upload);
        plat::LogCapture capture;
        for (int i = 0; i < 8; ++i) {
            analytics.LogEvent("e" + std::to_string(i));
            // Draining after each event lets that upload fail before the next batch arrives.
            http.Drain(1.0);
        }
        EXPECT_EQ(analytics.WaitingBatches(), 3u);
        // Eight batches against a limit of three means that e0 to e4 are dropped, yet this is
        // logged once and not five times.
        EXPECT_EQ(capture.Count("the oldest are dropped"), 1u);
    }
    plat::FakeHttpClient http;
    http.SetText(kCollector, "ok");
    plat::LocalAnalytics analytics(dir.path(), clock, &http, upload);
    http.Drain(1.0);
    std::vector<std::string> sent;
    for (const auto& request : http.sent)
        sent.push_back(nlohmann::json::parse(request.body)[0]["name"]);
    // The survivors leave as one request per batch, oldest first.
    EXPECT_EQ(sent, (std::vector<std::string>{"e5", "e6", "e7"}));
    EXPECT_EQ(analytics.WaitingBatches(), 0u);
}

TEST(LocalAnalytics, NoCollectorMeansNoUploadAndNoSpool) {
    plat::testing::TempDir dir;
    plat::VirtualClock clock;
    plat::FakeHttpClient http;
    // A batch size of 1 would send with the first event, so an empty list of requests shows that
    // uploading is off and not just waiting for more events.
    plat::LocalAnalytics analytics(dir.path(), clock, &http, plat::AnalyticsUpload{"", 1, {}});
    analytics.LogEvent("spin_open");
    analytics.Flush();
    http.Drain(1.0);
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(analytics.WaitingBatches(), 0u);
    // The spool file must not even be created, since without uploads nothing would empty it again.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics/pending.jsonl"));
}

}  // namespace
