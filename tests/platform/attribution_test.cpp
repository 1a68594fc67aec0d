/*
 * Runs LocalAttribution over a temporary directory and reads its log of JSON lines back.
 * Initialize, TrackEvent and TrackAdRevenue append lines right away, while the install callback
 * waits for a later Poll(). A second object over the same directory plays the next start of the
 * app, so reporting the install only once has to rest on what the first one left on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/desktop/local_attribution.h"
#include "temp_dir.h"

namespace {

// Returns an empty list when there is no log, and throws on a line that is not complete JSON.
std::vector<nlohmann::json> ReadLog(const std::filesystem::path& data_dir) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(plat::LocalAttribution::LogPath(data_dir));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(LocalAttribution, OrganicInstallReportedOnceOnAPollAfterTheFirstStart) {
    plat::testing::TempDir dir;
    plat::VirtualClock clock;
    std::vector<std::string> seen;
    // Both runs record into the same list, so a size that stays 1 shows that the second run
    // reported nothing.
    auto record = [&](const plat::AttributionInfo& info) { seen.push_back(info.network); };
    {
        plat::LocalAttribution attribution(dir.path(), clock);
        attribution.SetAttributionChangedCallback(record);
        attribution.Initialize("app-token", true);
        EXPECT_TRUE(seen.empty()) << "delivered later, not inside Initialize";
        attribution.Poll();
        attribution.Poll();
        EXPECT_EQ(seen, std::vector<std::string>{"Organic"});
    }
    plat::LocalAttribution next_run(dir.path(), clock);
    next_run.SetAttributionChangedCallback(record);
    next_run.Initialize("app-token", false);
    next_run.Poll();
    EXPECT_EQ(seen.size(), 1u) << "the installation was attributed already";

    const auto lines = ReadLog(dir.path());
    ASSERT_EQ(lines.size(), 2u);
    // The second argument of Initialize picks the environment: true in the first run gives
    // sandbox, false in the second gives production.
    EXPECT_EQ(lines[0]["environment"], "sandbox");
    EXPECT_EQ(lines[1]["environment"], "production");
    std::ifstream raw(plat::LocalAttribution::LogPath(dir.path()));
    // The whole text is searched and not single fields, so the app token may not appear under any
    // key.
    const std::string text((std::istreambuf_iterator<char>(raw)), {});
    EXPECT_EQ(text.find("app-token"), std::string::npos);
}

TEST(LocalAttribution, EventsAndRevenueAreLogLines) {
    plat::testing::TempDir dir;
    plat::VirtualClock clock(1767225600.0);
    plat::LocalAttribution attribution(dir.path(), clock);
    attribution.TrackEvent("tok_purchase", {{"product_id", "lumetra.pack1"},
                                            {"price", "0.99"},
                                            {"quantity", "1"},
                                            {"currency", "USD"}});
    attribution.TrackEvent("", {});
    // The values go by position: the second comes back as revenue and the last as placement.
    attribution.TrackAdRevenue({"mediation", 0.0125, "USD", "sim", "rewarded_unit", "HireItem"});

    const auto lines = ReadLog(dir.path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["token"], "tok_purchase");
    EXPECT_EQ(lines[0]["partner_params"]["price"], "0.99");
    EXPECT_EQ(lines[0]["partner_params"].size(), 4u);
    EXPECT_EQ(lines[1]["token"], "");
    EXPECT_EQ(lines[2]["kind"], "ad_revenue");
    EXPECT_DOUBLE_EQ(lines[2]["revenue"].get<double>(), 0.0125);
    EXPECT_EQ(lines[2]["placement"], "HireItem");
    EXPECT_DOUBLE_EQ(lines[2]["time"].get<double>(), 1767225600.0);
}

// The attribution log is cut like the analytics log: two generations at most.
TEST(LocalAttribution, LogIsCutAtItsSize) {
    plat::testing::TempDir dir;
    plat::VirtualClock clock;
    plat::LocalAttribution attribution(dir.path(), clock);
    // The limit counts for each of the two files, so together they may hold up to 800 bytes.
    attribution.SetMaxLogBytes(400);
    for (int i = 0; i < 40; ++i) attribution.TrackEvent("tok" + std::to_string(i), {});
    const auto log = plat::LocalAttribution::LogPath(dir.path());
    // The name of the older generation is spelled out here, so it has to change together with the
    // one the class uses.
    const auto older = log.parent_path() / "attribution.1.jsonl";
    EXPECT_LE(std::filesystem::file_size(log), 400u);
    EXPECT_LE(std::filesystem::file_size(older), 400u);
    const auto lines = ReadLog(dir.path());
    ASSERT_FALSE(lines.empty());
    // The newest line must be in the current file, so a cut moves the old lines away before the
    // new one is written.
    EXPECT_EQ(lines.back()["token"], "tok39");
}

}  // namespace
