/*
 * Builds DesktopDevice objects from JSON settings and checks what they report and do. The address
 * tests cover both the filter and the start of the opener, for which a real script records the
 * arguments it received. The remaining tests cover the network setting, the screen with its
 * insets, and the advertising id. Where the host has a say, as with network interfaces or the
 * machine id, the expected result is taken from the host too.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop/desktop_device.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using plat::testing::TempDir;

TEST(DesktopDevice, OpenUrlCommandTakesOnlyWebAndMailAddressesAsOneArgument) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // Only the web and mail schemes pass, in either letter case, and a blank or control character
    // spoils even those. The length of 15 covers 14 characters of address plus the NUL, which a
    // plain literal would end at.
    const Case cases[] = {
        {"https://play.example/store?id=com.lumetra.glimmora&x=1", true},
        {"HTTP://example.com/", true},
        {"mailto:support@lumetra.example?subject=Hi%20there", true},
        {"https://e.com/?q=$(reboot)`id`;rm|x", true},  // odd but harmless as one argument
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"ftp://example.com/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {std::string("https://e.com/\0x", 15), false},
        {"", false},
    };
    for (const auto& c : cases) {
        // PrintToString escapes control characters, so the rows with a newline or a NUL stay
        // readable in a failure message.
        SCOPED_TRACE(::testing::PrintToString(c.url));
        auto argv = plat::DesktopDevice::OpenUrlCommand(c.url);
        if (c.accepted) {
            EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            // An empty command is how a refusal is reported.
            EXPECT_TRUE(argv.empty());
        }
    }
}

// The opener receives the address as exactly one argument; no shell ever reads it.
TEST(DesktopDevice, OpenUrlRunsTheOpenerWithoutAShell) {
    TempDir dir;
    const fs::path script = dir / "opener.sh";
    const fs::path record = dir / "args.txt";
    // The script writes its argument count first and then one argument per line, which is the
    // order read back below.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string()
                          << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    plat::DesktopDevice device(
        plat::Settings(nlohmann::json{{"device", {{"url_opener", script.string()}}}}));
    const fs::path pwned = dir / "pwned";
    // A shell reading this address would run the touch and create the file checked at the end.
    // ${IFS} stands in for the blank, since an address with a real blank is refused before the
    // opener starts.
    const std::string url = "https://e.com/?x=$(touch${IFS}" + pwned.string() + ")&y=`true`;z";
    ASSERT_TRUE(device.OpenUrl(url));
    // The opener is a separate process, so its record is complete only after this wait.
    device.WaitForOpeners();
    std::ifstream in(record);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(pwned));

    plat::LogCapture log;
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(log.Count("refused"), 1u);
}

TEST(DesktopDevice, NetworkSettingDecidesReachability) {
    EXPECT_TRUE(plat::DesktopDevice(plat::Settings({{"network", "on"}})).IsNetworkReachable());
    EXPECT_FALSE(plat::DesktopDevice(plat::Settings({{"network", "off"}})).IsNetworkReachable());
    plat::LogCapture log;
    // An unknown value is named once in the log, and the device then goes by the real state of the
    // interfaces.
    plat::DesktopDevice odd(plat::Settings({{"network", "sometimes"}}));
    EXPECT_EQ(log.Count("sometimes"), 1u);
    EXPECT_EQ(odd.IsNetworkReachable(), plat::DesktopDevice::AnyInterfaceUp());
}

TEST(DesktopDevice, SafeAreaFromInsetsFollowsTheScreen) {
    plat::DesktopDevice device(plat::Settings(nlohmann::json::parse(R"({
        "package_id": "com.lumetra.glimmora",
        "device": {"screen_width": 1125, "screen_height": 2436, "dpi": 458,
                   "safe_area": {"top": 132, "bottom": 102, "left": 0, "right": 0}}})")));
    EXPECT_EQ(device.ScreenWidth(), 1125);
    EXPECT_FLOAT_EQ(device.Dpi(), 458.0f);
    // The insets give y = 102 and a height of 2436 - 102 - 132 = 2202, so the upper edge lies at
    // 2304.
    auto safe = device.SafeArea();
    EXPECT_FLOAT_EQ(safe.y, 102.0f);                 // bottom-left origin
    EXPECT_FLOAT_EQ(safe.y + safe.height, 2304.0f);  // top edge below the notch
    EXPECT_FLOAT_EQ(safe.width, 1125.0f);
    // Doubling the screen does not scale the insets: the top one stays 132, which puts the upper
    // edge at 4740.
    device.SetScreen(2250, 4872, 458.0f);
    EXPECT_FLOAT_EQ(device.SafeArea().y + device.SafeArea().height, 4872.0f - 132.0f);
    EXPECT_EQ(device.PackageId(), "com.lumetra.glimmora");
    EXPECT_EQ(device.AppVersion(), GLIMMORA_VERSION);
    EXPECT_NE(device.UserAgent().find(std::string("Glimmora/") + GLIMMORA_VERSION),
              std::string::npos);
}

TEST(DesktopDevice, AdvertisingIdIsStableAndDoesNotGiveTheMachineIdAway) {
    const plat::DesktopDevice a(plat::Settings(nlohmann::json::object()));
    const plat::DesktopDevice b(plat::Settings(nlohmann::json::object()));
    std::string machine;
    std::ifstream("/etc/machine-id") >> machine;
    // On a host without a readable machine id the string stays empty, and these checks are
    // skipped.
    if (!machine.empty()) {
        ASSERT_EQ(a.AdvertisingId().size(), 36u);
        EXPECT_EQ(a.AdvertisingId(), b.AdvertisingId());
        std::string hex = a.AdvertisingId();
        // The 36 characters include four dashes. Without removing them the id would differ from
        // the 32 digits of a machine id by its dashes alone, and the comparison would prove
        // nothing.
        std::erase(hex, '-');
        EXPECT_NE(hex, machine);
    }
    // An id from the settings is returned as written, even when it does not have the usual 36
    // characters.
    const plat::DesktopDevice set(plat::Settings({{"device", {{"advertising_id", "0f0e-set"}}}}));
    EXPECT_EQ(set.AdvertisingId(), "0f0e-set");
}

}  // namespace
