/*
 * Checks that the desktop help desk passes the configured feedback address to the device, using a
 * fake device that records opened addresses.
 */
#include <gtest/gtest.h>

#include "fakes/fake_device.h"
#include "platform/desktop/desktop_help_desk.h"
#include "platform/log.h"

namespace {

TEST(DesktopHelpDesk, OpensTheFeedbackAddressFromTheSettings) {
    plat::FakeDevice device;
    plat::DesktopHelpDesk desk(
        device, plat::Settings({{"help_desk", {{"feedback_url", "mailto:help@lumetra.example"}}}}));
    EXPECT_TRUE(desk.OpenFeedbackForm());
    EXPECT_EQ(device.opened_urls, (std::vector<std::string>{"mailto:help@lumetra.example"}));
    // The fake now reports failure, which the desk must hand on to its caller.
    device.open_url_result = false;
    EXPECT_FALSE(desk.OpenFeedbackForm());
}

TEST(DesktopHelpDesk, MissingAddressLogsAndOpensNothing) {
    plat::FakeDevice device;
    // Empty settings hold no address, so the device must not be asked at all.
    plat::DesktopHelpDesk desk(device, plat::Settings());
    plat::LogCapture log;
    EXPECT_FALSE(desk.OpenFeedbackForm());
    EXPECT_TRUE(device.opened_urls.empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
