/*
 * Checks that the virtual clock keeps run time apart from the device time, and that a log capture
 * holds only lines written while it exists.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/log.h"

TEST(VirtualClock, DeviceClockChangeLeavesRunTimeAlone) {
    plat::VirtualClock clock(1000.5, 3 * 3600);
    clock.Advance(10.4);
    clock.SetDeviceUtc(50.0);
    EXPECT_DOUBLE_EQ(clock.RunTime(), 10.4);
    EXPECT_EQ(clock.UtcUnixTime(), 50);
    // The zone offset of 10800 seconds from the constructor still applies, giving 10850.
    EXPECT_EQ(clock.LocalUnixTime(), 50 + 3 * 3600);
}

TEST(LogCapture, SeesLinesWhileAlive) {
    {
        plat::LogCapture capture;
        plat::Log().warn("Not Exist json {}", "topic_9.json");
        EXPECT_EQ(capture.Count("Not Exist json"), 1u);
    }
    plat::LogCapture later;
    EXPECT_FALSE(later.Contains("Not Exist json"));
}
