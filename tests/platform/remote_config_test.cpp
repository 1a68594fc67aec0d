/*
 * Checks how remote configuration moves from defaults to fetched values to activated values, and
 * what survives a restart. The fixture joins a fake HTTP client and a temporary directory. Fetch
 * scripts an answer, starts the request and drains the client, and Activate then makes the fetched
 * document current. Opening a second config object on the same files stands for the next run of
 * the game. Later tests send a real document through a loopback server, check which addresses are
 * accepted, and pin down how text becomes a number or a flag.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "fakes/fake_http_client.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/http_remote_config.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace {

constexpr const char* kUrl = "http://127.0.0.1:8081/config";

// The defaults mix whole numbers, a fraction and strings, so reading them back also covers their
// conversion to text, such as 120 to "120".
const plat::RemoteDefaults kDefaults = {
    {"time_between_ad", int64_t{120}},  {"lost_percent_soft_currency", 0.25},
    {"ignore_time_server", int64_t{0}}, {"country_filter", std::string("ALL")},
    {"sale_off", std::string()},
};

class RemoteConfigTest : public ::testing::Test {
  protected:
    // Calling this again gives a new object over the same files_ and http_, so it sees what an
    // earlier object stored, as a restarted game would.
    std::unique_ptr<plat::HttpRemoteConfig> Open() {
        auto config = std::make_unique<plat::HttpRemoteConfig>(http_, files_, kUrl);
        config->SetDefaults(kDefaults);
        return config;
    }
    // One fetch answered with `document`; returns what the callback reported.
    std::optional<bool> Fetch(plat::RemoteConfig& config, const std::string& document) {
        http_.SetText(kUrl, document);
        // Left empty until the callback runs, which lets a caller tell "no answer" from a reported
        // failure.
        std::optional<bool> result;
        config.FetchAsync(0, [&](bool ok) { result = ok; });
        // The answer must not arrive inside FetchAsync; callers may rely on returning first, so it
        // is delivered only while the client is drained.
        EXPECT_FALSE(result.has_value()) << "answered before Poll";
        http_.Drain(1.0);
        return result;
    }

    // Declared before files_, which is built from its path. Destruction runs in reverse, so the
    // directory is removed last.
    plat::testing::TempDir dir_;
    plat::DesktopFiles files_{plat::FileLocations{dir_.path(), dir_ / "cache", {}}};
    plat::FakeHttpClient http_;
};

TEST_F(RemoteConfigTest, DefaultsUntilActivatedThenRemoteValues) {
    auto config = Open();
    EXPECT_EQ(config->GetString("time_between_ad"), "120");
    EXPECT_DOUBLE_EQ(config->GetNumber("lost_percent_soft_currency"), 0.25);
    EXPECT_EQ(config->GetValue("country_filter").source, plat::RemoteValueSource::Default);
    EXPECT_FALSE(config->HasValue("not_registered"));
    EXPECT_EQ(config->GetNumber("not_registered"), 0.0);

    // One document carries a string, numbers, an object, a boolean and a null, because values are
    // all read back as text whatever their JSON type.
    ASSERT_EQ(Fetch(*config, R"({"time_between_ad":"90","ignore_time_server":1,
        "lost_percent_soft_currency":0.5,"sort_item":{"level":3},"flag":true,"gone":null})"),
              true);
    EXPECT_EQ(config->GetString("time_between_ad"), "120") << "fetched but not active yet";

    ASSERT_TRUE(config->Activate());
    EXPECT_FALSE(config->Activate()) << "nothing new the second time";
    EXPECT_EQ(config->GetString("time_between_ad"), "90");
    EXPECT_EQ(config->GetValue("time_between_ad").source, plat::RemoteValueSource::Remote);
    EXPECT_TRUE(config->GetBool("ignore_time_server"));
    EXPECT_DOUBLE_EQ(config->GetNumber("lost_percent_soft_currency"), 0.5);
    // A nested object is kept as compact JSON text, which the caller can parse again.
    EXPECT_EQ(config->GetString("sort_item"), R"({"level":3})");
    EXPECT_TRUE(config->GetBool("flag"));
    // A null counts as no value, and this key has no default to fall back on either.
    EXPECT_FALSE(config->HasValue("gone"));
    EXPECT_EQ(config->GetString("country_filter"), "ALL");
    EXPECT_EQ(config->GetValue("country_filter").source, plat::RemoteValueSource::Default);
    EXPECT_EQ(http_.sent.at(0).url, kUrl);
}

TEST_F(RemoteConfigTest, NextRunStartsFromActivatedValuesOnly) {
    {
        auto first = Open();
        ASSERT_EQ(Fetch(*first, R"({"time_between_ad":"90"})"), true);
        ASSERT_TRUE(first->Activate());
        // Fetched later but never activated: not what the next run sees.
        ASSERT_EQ(Fetch(*first, R"({"time_between_ad":"45"})"), true);
    }
    // Opened after the first object is gone, so "90" can only come from the store. Seeing "45"
    // would mean that fetching alone had written it.
    auto second = Open();
    EXPECT_EQ(second->GetString("time_between_ad"), "90");
    EXPECT_EQ(second->GetValue("time_between_ad").source, plat::RemoteValueSource::Remote);
}

TEST_F(RemoteConfigTest, FailedOrGarbageFetchChangesNothing) {
    {
        auto seed = Open();
        ASSERT_EQ(Fetch(*seed, R"({"time_between_ad":"90"})"), true);
        ASSERT_TRUE(seed->Activate());
    }
    // Kept to compare with the store after each bad document, since a failed fetch must leave the
    // stored text unchanged byte for byte.
    const std::string stored = *files_.ReadText(plat::HttpRemoteConfig::kStoreName);
    // Covers text that is not JSON, valid JSON that is not an object, an empty body and a document
    // cut off in the middle.
    for (const char* document : {"not json at all", "[1,2,3]", "\"text\"", "42", "", "{\"a\":"}) {
        SCOPED_TRACE(document);
        auto config = Open();
        // Starts after Open, so the single expected line belongs to the fetch and not to loading
        // the store.
        plat::LogCapture capture;
        EXPECT_EQ(Fetch(*config, document), false);
        EXPECT_EQ(capture.Count("Remote config"), 1u);
        EXPECT_FALSE(config->Activate());
        EXPECT_EQ(config->GetString("time_between_ad"), "90");
        EXPECT_EQ(*files_.ReadText(plat::HttpRemoteConfig::kStoreName), stored);
    }
    auto config = Open();
    // The body is a valid document, so only the 404 status can make this fetch fail.
    http_.SetText(kUrl, R"({"time_between_ad":"1"})", 404);
    // The fake's list of sent requests still holds those from the loop above, so the check below
    // compares against this count and not against 1.
    const size_t before = http_.sent.size();
    std::vector<bool> results;
    config->FetchAsync(0, [&](bool ok) { results.push_back(ok); });
    // Started before the first is answered. Both callbacks must hear the result, although only one
    // request goes out.
    config->FetchAsync(0, [&](bool ok) { results.push_back(ok); });
    http_.Drain(1.0);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(http_.sent.size(), before + 1) << "the second fetch joined the first";
    EXPECT_FALSE(config->Activate());
    EXPECT_EQ(config->GetString("time_between_ad"), "90");
}

TEST_F(RemoteConfigTest, DamagedStoreFallsBackToDefaultsWithOneLine) {
    // Written before Open, and the capture also starts before it, because the complaint is
    // expected while the config is being opened.
    ASSERT_TRUE(files_.WriteText(plat::HttpRemoteConfig::kStoreName, "{ broken"));
    plat::LogCapture capture;
    auto config = Open();
    EXPECT_EQ(capture.Count("do not parse"), 1u);
    EXPECT_EQ(config->GetString("time_between_ad"), "120");
}

// The whole way: the reference server's own document over loopback HTTP through libcurl.
TEST(RemoteConfigOverHttp, ReadsTheServedDocument) {
    std::ifstream in(std::string(GLIMMORA_SOURCE_DIR) + "/server/content/config.json");
    ASSERT_TRUE(in) << "the reference server's config document";
    std::stringstream text;
    text << in.rdbuf();
    const auto expected = plat::ParseRemoteDocument(text.str());
    // An empty document would make the comparison loop at the end pass without checking a single
    // value.
    ASSERT_TRUE(expected && !expected->empty());

    httplib::Server server;
    // One request per connection, so an idle keep-alive connection does not hold up the server's
    // shutdown.
    server.set_keep_alive_max_count(1);
    server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(text.str(), "application/json");
    });
    // Binding to a free port before the thread starts makes the port known here and lets parallel
    // test runs avoid each other.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // Waits up to 2000 sleeps of 1 ms, about two seconds, for the server thread to come up.
    for (int i = 0; i < 2000 && !server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    plat::testing::TempDir dir;
    plat::DesktopFiles files{plat::FileLocations{dir.path(), dir / "cache", {}}};
    plat::CurlHttpClient http;
    plat::HttpRemoteConfig config(
        http, files, plat::JoinUrl("http://127.0.0.1:" + std::to_string(port), "config"));
    std::optional<bool> result;
    config.FetchAsync(0, [&](bool ok) { result = ok; });
    // An EXPECT, not an ASSERT: returning early here would destroy a joinable thread, which ends
    // the whole process.
    EXPECT_TRUE(http.Drain(10.0));
    server.stop();
    thread.join();

    ASSERT_EQ(result, true);
    ASSERT_TRUE(config.Activate());
    for (const auto& [key, value] : *expected) EXPECT_EQ(config.GetString(key), value) << key;
}

TEST(RemoteConfigDependencies, NeedAnHttpAddress) {
    plat::FakeHttpClient http;
    plat::testing::TempDir dir;
    plat::DesktopFiles files{plat::FileLocations{dir.path(), dir / "cache", {}}};
    const struct {
        const char* url;
        bool available;
    } cases[] = {{kUrl, true}, {"https://x/config", true}, {"", false}, {"file:///etc/x", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(plat::HttpRemoteConfig(http, files, c.url).CheckDependencies().available,
                  c.available)
            << c.url;
    }
}

TEST(RemoteValue, ConvertsTextLikeTheService) {
    const struct {
        const char* text;
        double number;
        bool flag;
    } cases[] = {{"1", 1, true},    {"1.0", 1, false}, {"0", 0, false},         {"true", 1, true},
                 {"TRUE", 1, true}, {"2", 2, false},   {"0.001", 0.001, false}, {"abc", 0, false},
                 {"", 0, false},    {" 7 ", 7, false}, {"-3.5", -3.5, false},   {"yes", 0, true}};
    for (const auto& c : cases) {
        const plat::RemoteValue v{c.text, plat::RemoteValueSource::Remote};
        EXPECT_DOUBLE_EQ(v.AsNumber(), c.number) << c.text;
        EXPECT_EQ(v.AsBool(), c.flag) << c.text;
    }
    EXPECT_EQ(plat::RemoteDefaultText(plat::RemoteDefaultValue(int64_t{120})), "120");
    EXPECT_EQ(plat::RemoteDefaultText(plat::RemoteDefaultValue(0.25)), "0.25");
    EXPECT_EQ(plat::RemoteDefaultText(plat::RemoteDefaultValue(3.0)), "3");
}

}  // namespace
