/*
 * Checks the desktop clock against the system's zone rules and time. ZoneScope switches TZ for one
 * case and restores it afterwards.
 */
#include "platform/desktop/system_clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <string>

namespace {

// Sets TZ for the test's lifetime.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        // Copied into a string at once, because the pointer from getenv may become invalid when
        // setenv changes the variable.
        if (had_) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (had_) {
            ::setenv("TZ", old_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    bool had_ = false;
    std::string old_;
};

TEST(SystemClock, LocalTimeIncludesTheZoneOffset) {
    struct Case {
        const char* zone;
        int64_t offset;
    };
    // POSIX zone strings count westward, so the sign is reversed: "IST-5:30" lies east of UTC and
    // gives 5.5 * 3600 = 19800.
    const Case cases[] = {{"UTC0", 0}, {"IST-5:30", 19800}, {"EST5", -18000}};
    plat::SystemClock clock;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        ZoneScope zone(c.zone);
        EXPECT_EQ(clock.UtcOffsetSeconds(), c.offset);
        int64_t local = clock.LocalUnixTime();
        int64_t utc = clock.UtcUnixTime();
        // The two times are read one after the other and may fall on either side of a second,
        // hence the tolerance.
        EXPECT_NEAR(static_cast<double>(local - utc), static_cast<double>(c.offset), 1.0);
    }
}

TEST(SystemClock, RunTimeStartsAtZeroAndNeverGoesBack) {
    plat::SystemClock clock;
    double first = clock.RunTime();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 60.0);
    double previous = first;
    for (int i = 0; i < 1000; ++i) {
        double now = clock.RunTime();
        EXPECT_GE(now, previous);
        previous = now;
    }
    EXPECT_NEAR(clock.UtcNow(), static_cast<double>(std::time(nullptr)), 2.0);
}

}  // namespace
