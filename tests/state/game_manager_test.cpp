/*
 * Checks GameManager against fake services: what a first start stores, how its setters pass a
 * value on, and how screen heights and the level list are worked out. The managers are given only
 * fake.services, yet the starting money is set on the fixture's RemoteConfigController, so that
 * has to be filled in before Start runs. Results are read back from the fake preferences and
 * analytics, which pins the key names and stored formats as well as the manager's own fields.
 */
#include "state/game_manager.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/log.h"
#include "state/remote_config_controller.h"
#include "state_test_support.h"

namespace glim {
namespace {

struct GameManagerTest : ::testing::Test {
    test::FakeServices fake{true};
    RemoteConfigController remote{fake.services};
};

TEST_F(GameManagerTest, FirstStartStoresInitialValuesAndAGeneratedName) {
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> remoteInitial;  // soft, hard when fetched first
        int soft, hard;
    };
    const Case cases[] = {{"built-in", std::nullopt, 1000, 10}, {"remote", {{400, 3}}, 400, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the wipe the second row would find the 1000 and 10 stored by the first and would
        // no longer be a first start.
        fake.preferences.DeleteAll();
        remote.init_softCurrency = c.remoteInitial ? c.remoteInitial->first : 1000;
        remote.init_hardCurrency = c.remoteInitial ? c.remoteInitial->second : 10;
        // Has to go at the end of the pass: while one manager is alive, a later one stays inert,
        // as LaterCopyStaysInert shows.
        GameManager gm(fake.services);
        gm.sampleAvatars = {eng::Sprite::Solid(2, 2, {}), eng::Sprite::Solid(2, 2, {})};
        gm.Start();

        // The fallback -1 tells a missing key from a stored amount.
        EXPECT_EQ(fake.preferences.GetInt("SOFT_CURRENCY_VALUE", -1), c.soft);
        EXPECT_EQ(fake.preferences.GetInt("HARD_CURRENCY_VALUE", -1), c.hard);
        EXPECT_EQ(gm.softCurrency, c.soft);
        EXPECT_EQ(gm.hardCurrency, c.hard);
        // regex_match covers the whole string: six digits with a nonzero first one, so 100000 to
        // 999999.
        EXPECT_TRUE(std::regex_match(gm.defaultName, std::regex("Player[1-9][0-9]{5}")))
            << gm.defaultName;
        EXPECT_EQ(fake.preferences.GetString("PLAYER_NAME"), gm.defaultName);
        EXPECT_EQ(gm.playerName, gm.defaultName);
        EXPECT_EQ(gm.playerAvatar, gm.sampleAvatars[0]);
        ASSERT_EQ(gm.levelUnlock.size(), 31u);
        EXPECT_EQ(gm.levelUnlock[2], 7);
        EXPECT_EQ(gm.levelUnlock.back(), 138);
        EXPECT_EQ(fake.analytics.user_properties["cur_cash"], std::to_string(c.soft));
        EXPECT_EQ(fake.analytics.user_properties["cur_gem"], std::to_string(c.hard));
        EXPECT_EQ(fake.analytics.user_properties["cur_trophy"], "0");
        EXPECT_FALSE(gm.roadMapData.roadMapPrizes.empty());
    }
}

TEST_F(GameManagerTest, StoredNameKeptEmptyNameReplaced) {
    struct Case {
        std::string stored;
        bool replaced;
    };
    for (const Case& c : {Case{"Mia", false}, Case{"", true}}) {
        SCOPED_TRACE(c.stored);
        fake.preferences.SetString("PLAYER_NAME", c.stored);
        GameManager gm(fake.services);
        gm.Start();
        const std::string expected = c.replaced ? gm.defaultName : c.stored;
        EXPECT_EQ(fake.preferences.GetString("PLAYER_NAME"), expected);
        EXPECT_EQ(gm.playerName, expected);
    }
}

TEST_F(GameManagerTest, SettersStoreRefreshListenersAndReportEvenAnUnchangedValue) {
    GameManager gm(fake.services);
    std::vector<int> menuCash, gameCash, trophyCounter;
    eng::Connection menu = gm.onSoftCurrencyChanged.Connect([&](int v) { menuCash.push_back(v); });
    // Held by pointer so that reset() can end this one connection in mid-test while the menu's
    // stays.
    auto game = std::make_unique<eng::Connection>(
        gm.onSoftCurrencyChanged.Connect([&](int v) { gameCash.push_back(v); }));
    eng::Connection trophies =
        gm.onTrophiesChanged.Connect([&](int v) { trophyCounter.push_back(v); });

    // Called without an argument it reads the value, which is 0 here because Start has not run: 0
    // + 250 = 250.
    gm.softCurrencyChanged(gm.softCurrencyChanged() + 250);
    game.reset();  // the match screen went away
    const int writes = fake.preferences.writes;
    gm.softCurrencyChanged(250);  // same value again
    EXPECT_EQ(fake.preferences.writes, writes + 1);
    EXPECT_EQ(fake.analytics.propertyWrites["cur_cash"], 2);
    EXPECT_EQ(menuCash, (std::vector<int>{250, 250}));
    EXPECT_EQ(gameCash, (std::vector<int>{250}));

    gm.hardCurrencyChanged(7);
    EXPECT_EQ(fake.preferences.GetInt("HARD_CURRENCY_VALUE"), 7);
    EXPECT_EQ(fake.analytics.user_properties["cur_gem"], "7");

    // Trophies are stored by the match itself; the setter reports the stored count.
    fake.preferences.SetInt("WIN_COUNTED", 4);
    // The field and the listeners take the 99, while analytics takes the 4 read from WIN_COUNTED,
    // which the setter leaves unwritten.
    gm.trophiesChanged(99);
    EXPECT_EQ(gm.trophies, 99);
    EXPECT_EQ(fake.preferences.GetInt("WIN_COUNTED"), 4);
    EXPECT_EQ(fake.analytics.user_properties["cur_trophy"], "4");
    EXPECT_EQ(trophyCounter, (std::vector<int>{99}));

    fake.device.reachable = false;
    // The connection state is reported along with the money, so this call is enough to set
    // is_offline.
    gm.hardCurrencyChanged(8);
    EXPECT_EQ(fake.analytics.user_properties["is_offline"], "1");
}

TEST_F(GameManagerTest, LaterCopyStaysInert) {
    GameManager first(fake.services);
    GameManager copy(fake.services);
    // The first manager is never started, so a PLAYER_NAME key could come only from this call.
    copy.Start();
    EXPECT_EQ(GameManager::instance, &first);
    EXPECT_FALSE(copy.IsInstance());
    EXPECT_FALSE(fake.preferences.HasKey("PLAYER_NAME"));
}

TEST_F(GameManagerTest, NotchAndBannerHeightsFromSafeAreaAndDpi) {
    struct Case {
        int height;
        plat::ScreenRect safe;
        float dpi;
        bool fullVersion;
        float notch, banner;
    };
    // Pixels become dp by dividing by dpi / 160. In the second row 2668 - 2468 leaves 200 px, 100
    // at each end; at 320 dpi that is 50 dp each, so the notch is 50 and the banner 50 + 50 + 10 =
    // 110. An empty safe area counts as no insets, not as a screen with no usable part.
    const Case cases[] = {
        {1334, {}, 160, false, 0, 60},                      // 50 dp banner + 10
        {2668, {0, 100, 1200, 2468}, 320, false, 50, 110},  // bottom 50 + banner 50 + 10
        {2668, {0, 100, 1200, 2468}, 320, true, 50, 0},     // full version: no banner
    };
    GameManager gm(fake.services);
    for (const auto& c : cases) {
        fake.device.height = c.height;
        fake.device.safe_area = c.safe;
        fake.device.dpi = c.dpi;
        fake.preferences.SetBool("FULL_VERSION", c.fullVersion);
        EXPECT_FLOAT_EQ(GameManager::GetNotchHeight(), c.notch) << c.height;
        EXPECT_FLOAT_EQ(GameManager::GetBannerAdsHeight(), c.banner) << c.height;
    }
}

TEST(GameManagerLevels, UnlockListParsedInOrderSkippingBadPieces) {
    plat::LogCapture capture;
    // The space before 7 is accepted; x is dropped with one log line, and the 20 after it still
    // counts.
    EXPECT_EQ(GameManager::ParseLevelUnlock("0, 7,10,x,20"), (std::vector<int>{0, 7, 10, 20}));
    EXPECT_EQ(capture.Count("avatar_level_unlock"), 1u);
    EXPECT_EQ(GameManager::ParseLevelUnlock("5"), (std::vector<int>{5}));
}

TEST(PreferenceSequences, ReadBackInOrder) {
    plat::FakePreferences prefs;
    const std::vector<std::vector<int>> ints = {{}, {3, 1, 2, 1}, {-5, 0}};
    for (const auto& list : ints) {
        ASSERT_TRUE(prefs.SetIntList("OWNED", list));
        EXPECT_EQ(prefs.GetIntList("OWNED"), list);
    }
    // Commas, quotes and an empty element would not survive a plain comma-joined format.
    const std::vector<std::vector<std::string>> texts = {
        {}, {"a,b", "\"quoted\"", ""}, {"2026-01-01 10-00-00"}};
    for (const auto& list : texts) {
        ASSERT_TRUE(prefs.SetStringList("HIRED", list));
        EXPECT_EQ(prefs.GetStringList("HIRED"), list);
    }
    EXPECT_TRUE(prefs.GetIntList("ABSENT").empty());
    // A cut-off array gives an empty list, not the 1 that could still be read.
    prefs.SetString("BROKEN", "[1,");
    EXPECT_TRUE(prefs.GetIntList("BROKEN").empty());
    // Bools are the ints 1 and 0, read by other screens as plain ints.
    prefs.SetBool("FULL_VERSION", true);
    EXPECT_EQ(prefs.GetInt("FULL_VERSION"), 1);
}

}  // namespace
}  // namespace glim
