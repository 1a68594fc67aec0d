#include <gtest/gtest.h>

#include "preferences_crash_driver.h"
#include "temp_dir.h"

namespace {

// The long run: many more kills, at moments spread over a wider range (about two minutes).
TEST(SqlitePreferencesLong, AcknowledgedWritesSurviveManyKills) {
    plat::testing::TempDir dir;
    plat::testing::RunCrashCycles(dir / "prefs.db", 450, 300, 7u);
}

}  // namespace
