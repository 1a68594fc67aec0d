/*
 * Checks how built-in settings and an optional override file are merged and read by
 * slash-separated paths. Load takes the built-in file first and lays the override over it. An
 * override that is missing, malformed or of the wrong kind leaves the built-in values in place and
 * logs one line naming the file. The last test loads the shipped file itself and checks the keys
 * and sections the game depends on.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "temp_dir.h"

namespace {

using plat::testing::TempDir;

TEST(Settings, OverrideMergesKeyByKey) {
    TempDir dir;
    std::ofstream(dir / "builtin.json") << R"({
        "server_api_url": "http://127.0.0.1:8081/",
        "network": "auto",
        "ads": {"app_key": "builtin-key", "caps": {"interstitial": 3, "rewarded": 5}},
        "list": [1, 2, 3]
    })";
    // Changes one value deep inside "ads", so the merge must go down level by level: "rewarded"
    // becomes 9 while "interstitial" stays 3 and "app_key" survives.
    std::ofstream(dir / "over.json") << R"({
        "server_api_url": "http://10.0.0.2:9000/",
        "ads": {"caps": {"rewarded": 9}},
        "list": [7],
        "extra": true
    })";
    auto s = plat::Settings::Load(dir / "builtin.json", dir / "over.json");
    EXPECT_EQ(s.GetString("server_api_url"), "http://10.0.0.2:9000/");
    EXPECT_EQ(s.GetString("network"), "auto");
    EXPECT_EQ(s.GetString("ads/app_key"), "builtin-key");
    EXPECT_EQ(s.GetInt("ads/caps/interstitial"), 3);
    EXPECT_EQ(s.GetInt("ads/caps/rewarded"), 9);
    EXPECT_EQ(s.Get("list"), nlohmann::json::array({7}));  // lists are replaced, not merged
    EXPECT_TRUE(s.GetBool("extra"));
    EXPECT_TRUE(s.Get("ads/caps").is_object());
    // Missing values and values of another kind give the default.
    EXPECT_EQ(s.GetString("missing", "d"), "d");
    // The value is the number 9. It is not turned into "9", so a value of the wrong type behaves
    // like a missing one.
    EXPECT_EQ(s.GetString("ads/caps/rewarded", "d"), "d");
    EXPECT_EQ(s.GetInt("ads/app_key", -1), -1);
    // The path goes on below a string, which has no children, and that must give the default
    // instead of an error.
    EXPECT_EQ(s.GetString("server_api_url/deeper", "d"), "d");
    EXPECT_TRUE(s.Get("nothing/here").is_null());
}

TEST(Settings, UnreadableOverrideKeepsBuiltinValues) {
    TempDir dir;
    std::ofstream(dir / "builtin.json") << R"({"network": "auto", "ads": {"app_key": "k"}})";
    // One text is cut off; the other two are valid JSON but not objects, so there are no keys to
    // merge.
    const char* bad[] = {"{\"network\": \"off\",", "[1, 2]", "\"text\""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Truncates, because the same file is reused and a longer earlier text would otherwise
        // leave its tail behind.
        std::ofstream(dir / "over.json", std::ios::trunc) << text;
        plat::LogCapture log;
        auto s = plat::Settings::Load(dir / "builtin.json", dir / "over.json");
        EXPECT_EQ(s.GetString("network"), "auto");
        EXPECT_EQ(s.GetString("ads/app_key"), "k");
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count("over.json"), 1u);
    }
    plat::LogCapture log;
    auto s = plat::Settings::Load(dir / "builtin.json", dir / "absent.json");
    EXPECT_EQ(s.GetString("network"), "auto");
    EXPECT_EQ(log.Count("absent.json"), 1u);
}

// An override that is nested past the limit, a FIFO, a device or a link to one: each is refused
// at once with one line (never read forever or merged by deep recursion).
TEST(Settings, HostileOverrideFilesAreRefusedAtOnce) {
    TempDir dir;
    std::ofstream(dir / "builtin.json") << R"({"network": "auto", "ads": {"app_key": "k"}})";
    std::string deep;
    // 100000 nested objects under a key that also exists in the built-in file, so a recursive
    // merge would follow it down.
    for (int i = 0; i < 100000; ++i) deep += R"({"ads":)";
    deep += "1" + std::string(100000, '}');
    std::ofstream(dir / "deep.json") << deep;
    // Opening a FIFO for reading normally blocks until a writer appears, and there is none here.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    // Reading /dev/zero has no end, and the link means the check must look at the target, not at
    // the link.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    std::filesystem::create_directory(dir / "folder.json");
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"deep.json", "nested deeper than 100 levels"},
        {"fifo.json", "not a regular file"},
        {"zero.json", "not a regular file"},
        {"folder.json", "not a regular file"},
    };
    for (const Case& c : cases) {
        plat::LogCapture log;
        auto s = plat::Settings::Load(dir / "builtin.json", dir / c.file);
        EXPECT_EQ(s.GetString("network"), "auto") << c.file;
        EXPECT_EQ(s.GetString("ads/app_key"), "k") << c.file;
        // Must be an ASSERT, since the messages below read the first log line and there has to be
        // one.
        ASSERT_EQ(log.Lines().size(), 1u) << c.file;
        EXPECT_EQ(log.Count(c.file), 1u) << log.Lines()[0];
        EXPECT_EQ(log.Count(c.reason), 1u) << log.Lines()[0];
    }
}

// The shipped settings hold every address the game reaches, and the owners' sections.
TEST(Settings, BuiltinFileHoldsTheAgreedKeys) {
    plat::LogCapture log;
    auto s = plat::Settings::Load(plat::Settings::BuiltinPath());
    EXPECT_TRUE(log.Lines().empty());
    for (const char* key :
         {"server_api_url", "server_resource_url", "time_api_url", "config_url", "collector_url",
          "package_id", "network", "help_desk/feedback_url", "notifications/permission"}) {
        EXPECT_FALSE(s.GetString(key).empty()) << key;
    }
    // Only its presence is required; unlike the keys above, it may be empty.
    EXPECT_TRUE(s.Has("time_api_url_backup"));
    for (const char* section : {"ads", "consent", "store", "analytics", "gallery", "share",
                                "device", "help_desk", "notifications"}) {
        EXPECT_TRUE(s.Get(section).is_object()) << section;
    }
}

}  // namespace
