/*
 * Drives an advert-reporting companion next to a simulated advert network, both moved on by
 * explicit updates, so no real time has to pass. The fixture loads an interstitial; the tests show
 * it, start the companion, open its form and report by reason index. What was kept is then read
 * back from disk. The other path puts a symlink where the reports file goes and expects the report
 * to be refused.
 */
#include "sdk/sim_ad_quality.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

class SimAdQualityTest : public ::testing::Test {
  protected:
    // The comma expression empties the folder before quality_ is built on it, and yields network_
    // as the argument. Members are built in declaration order, so data_, clock_ and network_ must
    // stay declared above quality_.
    SimAdQualityTest()
        : data_(fs::temp_directory_path() / ("glimmora_ad_quality_" + std::to_string(::getpid()))),
          quality_((fs::remove_all(data_), network_), data_, clock_) {
        network_.Init("key", {plat::AdUnit::Interstitial});
        network_.Update(1.0);
        network_.LoadInterstitial();
        network_.Update(2.0);
    }
    ~SimAdQualityTest() override { fs::remove_all(data_); }
    void ShowAdvert() {
        network_.ShowInterstitial("Settings");
        quality_.Update(0.0);
    }

    fs::path data_;
    plat::VirtualClock clock_;
    sdk::SimAdNetwork network_{sdk::SimAdConfig{}};
    sdk::SimAdQuality quality_;
};

TEST_F(SimAdQualityTest, ReportsOnlyAShowingAdvertOnceAfterTheCompanionStarted) {
    ShowAdvert();
    EXPECT_FALSE(quality_.CanReport()) << "not started";
    quality_.Initialize({"1f6b3c9d2", "user-1", false, plat::AdQualityLogLevel::Info});
    ASSERT_TRUE(quality_.CanReport());
    EXPECT_FALSE(quality_.Report(0)) << "no form open";
    quality_.OpenForm();
    EXPECT_FALSE(quality_.Report(sdk::SimAdQuality::kReasons.size())) << "no such reason";
    EXPECT_TRUE(quality_.Report(1));
    EXPECT_FALSE(quality_.CanReport());
    EXPECT_TRUE(quality_.ShowingThanks());
    // Passing exactly kThanksSeconds pins the boundary: the thanks are over when the time is
    // reached, not just after it.
    quality_.Update(sdk::SimAdQuality::kThanksSeconds);
    EXPECT_FALSE(quality_.ShowingThanks());
    network_.CloseAdvert();
    quality_.Update(0.0);
    EXPECT_FALSE(quality_.CanReport()) << "nothing showing";
    std::ifstream in(data_ / sdk::SimAdQuality::kReportsFile);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"reason\":\"Not working\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"ad_unit\":\"interstitial\""), std::string::npos) << line;
}

TEST_F(SimAdQualityTest, LinkPlantedWhereTheReportsGoIsNotWrittenThrough) {
    const fs::path outside = data_ / "outside.txt";
    fs::create_directories(data_ / "simadquality");
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, data_ / sdk::SimAdQuality::kReportsFile);
    ShowAdvert();
    quality_.Initialize({"k", "u", false, plat::AdQualityLogLevel::Info});
    quality_.OpenForm();
    plat::LogCapture log;
    EXPECT_FALSE(quality_.Report(0));
    EXPECT_EQ(log.Count("report not kept"), 1u);
    std::ifstream in(outside);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep");
}

}  // namespace
