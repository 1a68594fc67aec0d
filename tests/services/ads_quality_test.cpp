/*
 * Checks that constructing AdsQuality starts the companion once, with the stored key or else the
 * built-in one, and with the player's anonymous id.
 */
#include "services/ads_quality.h"

#include <gtest/gtest.h>

#include "fakes/fake_ad_quality.h"
#include "services/services_test_support.h"

namespace glim {
namespace {

TEST(AdsQuality, StartsTheCompanionWithTheStoredKeyAndTheAnonymousId) {
    struct Case {
        const char* storedKey;
        const char* expectedKey;
    };
    for (const Case c : {Case{"a1b2c3d4e", "a1b2c3d4e"}, Case{"", "1f6b3c9d2"}}) {
        // A fresh world for each row, so the id is made anew.
        test::ServicesWorld world;
        plat::FakeAdQuality quality;
        // Has to be in place before AdsQuality is constructed, because the constructor itself
        // makes the start.
        world.fake.services.adQuality = &quality;
        world.fake.preferences.SetString(AdController::ADS_KEY, c.storedKey);
        world.MakeControllers();
        AdsQuality adsQuality(world.fake.services);
        ASSERT_EQ(quality.starts.size(), 1u);
        EXPECT_EQ(quality.starts[0].app_key, c.expectedKey);
        EXPECT_FALSE(quality.starts[0].test_mode);
        EXPECT_EQ(quality.starts[0].log_level, plat::AdQualityLogLevel::Info);
        // The test stores no id, so this one was created and saved by the start.
        const std::string id = world.fake.preferences.GetString(LogTrackingEvent::UUID_KEY);
        EXPECT_EQ(id.size(), 36u) << "the first start makes the id the reports are filed under";
        EXPECT_EQ(quality.starts[0].user_id, id);
        AdsQuality later(world.fake.services);
        EXPECT_EQ(quality.starts.size(), 1u) << "a later copy starts nothing";
    }
}

}  // namespace
}  // namespace glim
