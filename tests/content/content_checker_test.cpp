/*
 * Runs the content checker over directory trees and compares the problems it returns, each with a
 * file, a path inside that file and a message. Consistent trees must give an empty list, and the
 * broken ones exactly the expected rows. Tests that need unusual files copy a fixture to a
 * temporary directory, alter it, run Check() and delete the copy before asserting, so a failed
 * check leaves no files behind. The process id in the directory name keeps test processes running
 * side by side apart.
 */
#include "content_checker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace glim {
namespace {

// Ends with a slash because the tests append fixture names by plain string concatenation.
const std::string kFixtures = std::string(GLIMMORA_SOURCE_DIR) + "/tests/content/fixtures/";

// Appended to the assertion messages, so a failed check lists all problems found and not just
// their number.
std::string Report(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += "\n  " + ContentChecker::Format(p);
    return text;
}

// File and path must match exactly, the message just has to contain the given text. An empty path
// stands for a problem of the file as a whole.
struct Expected {
    const char* file;
    const char* path;
    const char* message;
};

// Each expected problem is reported exactly once, and no other.
template <size_t N>
void ExpectEachOnceAndNothingElse(const std::vector<ContentProblem>& problems,
                                  const Expected (&expected)[N]) {
    // One match per row plus an equal total leaves no room for extra problems, provided no two
    // rows can match the same problem. Keep rows distinct in file, path or text, or one problem
    // could satisfy two rows and hide a stray one.
    for (const auto& e : expected) {
        int matches = 0;
        for (const auto& p : problems)
            if (p.file == e.file && p.path == e.path &&
                p.message.find(e.message) != std::string::npos)
                ++matches;
        EXPECT_EQ(matches, 1) << e.file << ": " << e.path << ": " << e.message << Report(problems);
    }
    EXPECT_EQ(problems.size(), N) << Report(problems);
}

TEST(ContentChecker, ConsistentFixturesHaveNoProblems) {
    // In the second tree the root is export; its config.json lies one level up, in server.
    for (const char* dir : {"good", "server/export"}) {
        const auto problems = ContentChecker(kFixtures + dir).Check();
        EXPECT_TRUE(problems.empty()) << dir << Report(problems);
    }
}

// The broken fixture holds one fault of every kind; each is reported exactly once.
TEST(ContentChecker, BrokenFixtureReportsEachProblemOnce) {
    // Problems are filed under the file that makes the reference: a picture that does not exist is
    // reported at the item naming it in topic_1.json, and an absent topic_2.json at the task that
    // requires topic 2. Adding a fault to the fixture needs a row here, since the total is
    // compared too.
    const Expected expected[] = {
        {"remote/gift_box.json", "", "not valid JSON"},
        {"remote/daily_login.json", "", "missing file"},
        {"topics.json", "topics[0].colour", "unknown key"},
        {"topic_1.json", "types[0].items[0].price", "expected a whole number"},
        {"topics.json", "topics[1].group_level_id", "unknown topic unlock group 3"},
        {"tasks.json", "tasks[1].require_topic", "unknown topic 9"},
        {"tasks.json", "tasks[0].group_level_id", "unknown difficulty row 7"},
        {"tasks.json", "tasks[2].require_topic", "no catalogue topic_2.json"},
        {"tasks.json", "types[3].lv_unlock_id", "unknown category unlock group 5"},
        {"tasks.json", "types[4].category", "must be \"dress_up\" or \"make_up\""},
        {"tasks.json", "types", "positions 0 to 35 need 36"},
        {"tasks.json", "types[32].id", "must have id 41"},
        {"tasks.json", "types[22].parent_id", "parent_id 6"},
        {"models.json", "[0].default_items[0].type_id", "unknown type 999"},
        {"topic_1.json", "types[0].items[0].thumb_bottom", "leaves the content directory"},
        {"topic_1.json", "types[0].items[1].price", "must not be negative"},
        {"topic_1.json", "types[0].items[1].price_unit", "must be \"1\" or \"2\""},
        {"topic_1.json", "types[0].items[2].vip", "flag must be 0 or 1"},
        {"topic_1.json", "types[0].items[2].styles", "no style score"},
        {"topic_1.json", "types[1].items[0].image",
         "missing picture \"uploads/item/gone.png.bytes\""},
        {"topic_1.json", "types[1].items[1].id", "duplicate item id 1"},
        {"remote/daily_spin_values.json", "dailySpinRewardData", "add up to 90"},
        {"remote/daily_mission_json.json", "listMissionByDay[0].missions[0].missionType",
         "unknown mission kind"},
        {"remote/road_map_json.json", "roadMapPrizes[1].banner_premium", "unknown banner key"},
        {"remote/group_level_task.json", "", "trophy counts 11 to 19"},
        {"remote/package_detail.json", "starter_pack.item_reward[0].item_id",
         "item 77 is not in topic_1.json"},
    };
    const auto problems = ContentChecker(kFixtures + "broken").Check();
    ExpectEachOnceAndNothingElse(problems, expected);
}

// Numbers at the edge of the int range are data like any other: reported, never overflowed.
TEST(ContentChecker, HugeNumbersAreReportedNotOverflowed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("glimmora-checker-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier process with the same id; the copy below has no overwrite
    // option and would throw on an existing file.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(kFixtures + "good", dir, std::filesystem::copy_options::recursive);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the checker reads it. The two ratios add up to 4294967294, which a 32-bit int cannot
    // hold.
    std::ofstream(dir / "remote/daily_spin_values.json")
        << R"({"dailySpinRewardData": [{"reward_type": "SOFT", "value": 1, "ratio": 2147483647},
                                       {"reward_type": "HARD", "value": 1, "ratio": 2147483647}]})";
    // The first range ends at the largest int, so stepping to the count after it would overflow.
    // The second range lies inside the first, and the test expects no problem for either.
    std::ofstream(dir / "remote/group_level_task.json")
        << R"([{"id": 1, "from": 0, "to": 2147483647}, {"id": 2, "from": 5, "to": 10}])";
    const auto problems = ContentChecker(dir).Check();
    std::filesystem::remove_all(dir);
    // Fatal, because the lines below index the first problem.
    ASSERT_EQ(problems.size(), 1u) << Report(problems);
    EXPECT_EQ(problems[0].path, "dailySpinRewardData");
    EXPECT_NE(problems[0].message.find("add up to 4294967294"), std::string::npos);
}

// The events of the served configuration name pictures that only the server holds.
TEST(ContentChecker, EventPicturesMustBeOnTheServer) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("glimmora-checker-events-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The whole server tree is copied, not just export, because the checker is pointed at export
    // and reads the configuration beside it as ../config.json.
    std::filesystem::copy(kFixtures + "server", dir, std::filesystem::copy_options::recursive);
    auto config = nlohmann::json::parse(std::ifstream(dir / "config.json"));
    // The banner names a picture the fixture holds and must pass. The icon names one that is not
    // there, and the thumb climbs out with "..", so exactly two problems are expected.
    const nlohmann::json event = {{"event_id", 1},
                                  {"topic_id", 2},
                                  {"banner", "uploads/topic/t2.png.bytes"},
                                  {"icon", "uploads/event/gone.png.bytes"},
                                  {"thumb", "../t2.png.bytes"},
                                  {"start_date", 10},
                                  {"end_date", 20}};
    // The value is JSON text stored as a string inside the JSON configuration, hence the dump().
    // The braces around event make a list of one, which gives the current[0] in the reported
    // paths.
    config["event_mode_ver3"] =
        nlohmann::json{{"current", {event}}, {"next", nlohmann::json::array()}}.dump();
    std::ofstream(dir / "config.json") << config.dump();
    const auto problems = ContentChecker(dir / "export").Check();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(problems.size(), 2u) << Report(problems);
    EXPECT_EQ(problems[0].file, "../config.json");
    EXPECT_EQ(problems[0].path, "event_mode_ver3.current[0].icon");
    EXPECT_NE(problems[0].message.find("missing picture"), std::string::npos);
    EXPECT_EQ(problems[1].path, "event_mode_ver3.current[0].thumb");
    EXPECT_NE(problems[1].message.find("leaves the content directory"), std::string::npos);
}

// What an outside probe planted in a tree the checker used to pass: the game's own safe-name
// and confinement rules, and every file the game reads, read as the game reads it.
TEST(ContentChecker, HostileContentIsFlagged) {
    namespace fs = std::filesystem;
    // The base holds the content tree and a sibling directory, outside, so links can lead to real
    // files that lie beyond the content root.
    const fs::path base =
        fs::temp_directory_path() / ("glimmora-hostile-" + std::to_string(::getpid()));
    const fs::path dir = base / "builtin";
    fs::remove_all(base);
    fs::create_directories(base / "outside");
    fs::copy(kFixtures + "good", dir, fs::copy_options::recursive);
    // Reads a document, lets the caller change it and writes it back. The input stream is a
    // temporary and is closed before the same file is truncated for writing.
    auto edit = [&](const std::string& file, auto change) {
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(dir / file));
        change(doc);
        std::ofstream(dir / file, std::ios::trunc) << doc.dump(1);
    };
    edit("names/competitor_names.json", [](auto& d) { d["names"] = nlohmann::json::array(); });
    edit("names/leaderboard_names.json", [](auto& d) {
        d["names"] = {"Ava", "  ", "Nina\u202Efdp", "\x1b[31mRed", std::string(40, 'n')};
    });
    // The icon climbs out by a relative path and the banner is an absolute one; both must be
    // refused. The empty iOS link has no expected row, so an empty link passes while a javascript:
    // one does not.
    edit("remote/more_game.json", [](auto& d) {
        d["list_game"] = {{{"icon", "../../../../etc/passwd"},
                           {"banner", "/etc/passwd"},
                           {"one_link_android", "javascript:alert(1)"},
                           {"one_link_ios", ""},
                           {"in_local", 1}}};
    });
    edit("remote/sale_off.json", [](auto& d) { d["url_title"] = "/etc/shadow"; });
    edit("remote/data_change_log.json",
         [](auto& d) { d["changeLogs"][0]["file"] = "../../../../etc/passwd"; });
    edit("remote/package_detail.json", [](auto& d) {
        d["premium_access"]["week"]["productID"] = "../../etc/passwd";
        d["hard_data"] = nlohmann::json::array();
    });
    edit("remote/road_map_json.json",
         [](auto& d) { d["roadMapPrizes"] = nlohmann::json::array(); });
    edit("remote/daily_mission_json.json",
         [](auto& d) { d["listMissionByDay"][0]["missions"] = nlohmann::json::array(); });
    edit("remote/daily_login.json", [](auto& d) { d["rewards"] = nlohmann::json::array(); });
    // Both picture faults are expected under the items of topic_1.json that name the files, not
    // under the PNG paths.
    std::ofstream(dir / "uploads/item/i2.png", std::ios::trunc);  // empty
    std::ofstream(dir / "uploads/item/i3.png", std::ios::trunc)
        << "<html>not a picture";                                      // not PNG
    // The picture itself is unchanged and still opens through the link, so its location is the one
    // thing left to report. models.json is moved the same way below.
    fs::rename(dir / "uploads/item/i4.png", base / "outside/i4.png");  // linked out of the tree
    fs::create_symlink(base / "outside/i4.png", dir / "uploads/item/i4.png");
    fs::rename(dir / "models.json", base / "outside/models.json");
    fs::create_symlink(base / "outside/models.json", dir / "models.json");
    ::mkfifo((dir / "remote/version_control.json").c_str(), 0600);  // read like the game: refused
    fs::create_directories(dir / "sounds");
    // This header is enough for a sound to pass: tap.wav has no expected row, while bgm.ogg, which
    // does not start like an Ogg file, has one.
    std::ofstream(dir / "sounds/tap.wav") << "RIFF....WAVE";
    std::ofstream(dir / "sounds/bgm.ogg") << "ID3 not ogg";
    fs::create_symlink("/dev/zero", dir / "sounds/zero.wav");
    // The brackets balance, so the syntax is valid and the depth of 200 against a limit of 100 is
    // what gets reported.
    std::ofstream(dir / "settings.json") << std::string(200, '[') + std::string(200, ']');

    const Expected expected[] = {
        {"names/competitor_names.json", "names", "no names"},
        {"names/leaderboard_names.json", "names[1]", "empty name"},
        {"names/leaderboard_names.json", "names[2]", "control or invisible characters"},
        {"names/leaderboard_names.json", "names[3]", "control or invisible characters"},
        {"names/leaderboard_names.json", "names[4]", "longer than 32 bytes"},
        {"remote/more_game.json", "list_game[0].icon", "leaves the content directory"},
        {"remote/more_game.json", "list_game[0].banner", "leaves the content directory"},
        {"remote/more_game.json", "list_game[0].one_link_android", "not a web address"},
        {"remote/sale_off.json", "url_title", "leaves the content directory"},
        {"remote/data_change_log.json", "changeLogs[0].file", "leaves the content directory"},
        {"remote/package_detail.json", "premium_access.week.productID", "not a store product id"},
        {"remote/package_detail.json", "hard_data", "no packs"},
        {"remote/road_map_json.json", "roadMapPrizes", "no prizes"},
        {"remote/daily_mission_json.json", "listMissionByDay[0].missions", "no missions"},
        {"remote/daily_login.json", "rewards", "no rewards"},
        {"topic_1.json", "types[0].items[1].image", "is empty"},
        {"topic_1.json", "types[0].items[2].image", "is not a PNG"},
        {"topic_1.json", "types[1].items[0].image", "picture leads outside the content directory"},
        {"models.json", "", "leads outside the content directory"},
        {"remote/version_control.json", "", "not a regular file"},
        {"sounds/bgm.ogg", "", "not an Ogg sound"},
        {"sounds/zero.wav", "", "leads outside the content directory"},
        {"settings.json", "", "nested deeper than 100 levels"},
    };
    // Returning at all is part of the test: a plain open of the FIFO for reading waits for a
    // writer, and reading /dev/zero to its end would not finish.
    const auto problems = ContentChecker(dir).Check();
    // remove_all deletes symbolic links themselves and does not follow them, so /dev/zero is
    // untouched. Removing base takes the outside directory along.
    fs::remove_all(base);
    ExpectEachOnceAndNothingElse(problems, expected);
}

TEST(ContentChecker, MissingDirectoryIsOneProblem) {
    const auto problems = ContentChecker(kFixtures + "no-such-dir").Check();
    // The check stops at the root: one problem, not one for each file that could not be found.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "not a directory");
}

// The content the game ships and the content the reference server serves.
TEST(ContentChecker, ShippedContentHasNoProblems) {
    for (const char* dir : {"/content/builtin", "/server/content/export"}) {
        // Joined as strings because dir starts with a slash; the path operator / would treat it as
        // absolute and drop the source directory.
        const std::filesystem::path path = std::string(GLIMMORA_SOURCE_DIR) + dir;
        // Without this check a tree that is not there would be reported as a content problem. The
        // failure is not fatal, so the other tree is still checked.
        if (!std::filesystem::exists(path / "topics.json")) {
            ADD_FAILURE() << path << " has no topics.json yet";
            continue;
        }
        const auto problems = ContentChecker(path).Check();
        EXPECT_TRUE(problems.empty())
            << dir << ": " << problems.size() << " problem(s)" << Report(problems);
    }
}

}  // namespace
}  // namespace glim
