// Whole simulated seasons through the game's controllers: exact repeats, the tuning file and the
// policies each leaving their mark on what is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/policy.h"
#include "sim/run.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends untouched, so comparing two texts compares the bytes. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of days.csv as column name -> text.
std::vector<std::map<std::string, std::string>> Rows(const std::string& csv) {
    // The first line gives the column names, and each later line becomes one map. Cells are split
    // at every comma, with no handling of quotes.
    std::istringstream in(csv);
    std::string line;
    std::vector<std::string> header;
    std::getline(in, line);
    for (std::istringstream cells(line); std::getline(cells, line, ',');) header.push_back(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::map<std::string, std::string> row;
        // row[name] creates the cell before it is read, so a line that is too short still has all
        // its columns, the last ones empty.
        for (const std::string& name : header) std::getline(cells, row[name], ',');
        rows.push_back(row);
    }
    return rows;
}

class SeasonRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name and the process id together give each test a directory of its own. It is
        // cleared here but not created, so a test that puts a tuning file in it has to create it
        // first.
        dir_ = fs::temp_directory_path() /
               ("glimmora_sim_test_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A small run into `name`; returns its exit status.
    int RunInto(const std::string& name, sim::RunOptions options) {
        // Output directory and charts are overridden whatever the caller set, so runs stay inside
        // the test directory and do not need gnuplot.
        options.out = dir_ / name;
        options.charts = false;
        std::ostringstream progress;
        return sim::Run(options, progress);
    }
    // Two players for two days keep the runs short, and the fixed seed makes them repeatable.
    // Tests change single fields of the returned copy.
    static sim::RunOptions Small() {
        sim::RunOptions options;
        options.players = 2;
        options.days = 2;
        options.policy = "casual";
        options.seed = 7;
        return options;
    }
    fs::path dir_;
};

TEST_F(SeasonRunTest, SameSeedWritesTheSameBytesAndAnotherSeedDoesNot) {
    ASSERT_EQ(RunInto("a", Small()), 0);
    ASSERT_EQ(RunInto("b", Small()), 0);
    sim::RunOptions other = Small();
    other.seed = 8;
    ASSERT_EQ(RunInto("c", other), 0);
    for (const char* file : {"days.csv", "bands.csv", "cities.csv", "summary.txt"}) {
        SCOPED_TRACE(file);
        // Two missing files would both read as empty and compare equal, so the content is checked
        // first.
        EXPECT_FALSE(ReadText(dir_ / "a" / file).empty());
        EXPECT_EQ(ReadText(dir_ / "a" / file), ReadText(dir_ / "b" / file));
    }
    // Only the daily figures are required to differ between seeds; the coarser files could agree
    // by chance.
    EXPECT_NE(ReadText(dir_ / "a" / "days.csv"), ReadText(dir_ / "c" / "days.csv"));
}

TEST_F(SeasonRunTest, WorkerProcessesWriteWhatOneProcessWrites) {
    sim::RunOptions one = Small();
    one.policy = "all";
    one.players = 2;
    one.days = 1;
    ASSERT_EQ(RunInto("one", one), 0);
    sim::RunOptions three = one;
    // Splitting the work over three processes must not show in the output: neither the order in
    // which workers finish nor the passage of their results through text may change a byte.
    three.jobs = 3;
    ASSERT_EQ(RunInto("three", three), 0);
    for (const char* file : {"days.csv", "bands.csv", "cities.csv", "summary.txt"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadText(dir_ / "one" / file), ReadText(dir_ / "three" / file));
    }
}

TEST_F(SeasonRunTest, ARemoteTuningChangesTheSeason) {
    ASSERT_EQ(RunInto("builtin", Small()), 0);
    fs::create_directories(dir_);
    // A stingier game: no starting purse.
    std::ofstream(dir_ / "tuning.json")
        << R"({"init_soft_currency": "0", "init_hard_currency": 0})";
    sim::RunOptions tuned = Small();
    tuned.remote = dir_ / "tuning.json";
    ASSERT_EQ(RunInto("tuned", tuned), 0);

    const auto builtin = Rows(ReadText(dir_ / "builtin" / "days.csv"));
    const auto stingy = Rows(ReadText(dir_ / "tuned" / "days.csv"));
    // One policy over two days gives two rows, the first being day 1.
    ASSERT_EQ(builtin.size(), 2u);
    ASSERT_EQ(stingy.size(), 2u);
    // What was spent is added to what is left, because a player may have used part of the starting
    // purse during the first day. Cash alone could hide the difference.
    EXPECT_LT(std::stod(stingy[0].at("cash")) + std::stod(stingy[0].at("cash_spent")),
              std::stod(builtin[0].at("cash")) + std::stod(builtin[0].at("cash_spent")));
}

TEST_F(SeasonRunTest, EachPolicyPlaysItsMatchesAndOnlyAdvertWatchersWatch) {
    sim::RunOptions all = Small();
    all.policy = "all";
    all.players = 1;
    all.days = 1;
    ASSERT_EQ(RunInto("all", all), 0);
    const auto rows = Rows(ReadText(dir_ / "all" / "days.csv"));
    // With a single day there is one row for each policy.
    ASSERT_EQ(rows.size(), sim::Policies().size());
    for (const auto& row : rows) {
        const sim::Policy* policy = sim::FindPolicy(row.at("policy"));
        ASSERT_NE(policy, nullptr) << row.at("policy");
        SCOPED_TRACE(policy->name);
        EXPECT_EQ(std::stod(row.at("matches")), policy->matchesPerDay);
        // Comparing the two booleans checks both directions: policies with reward adverts must
        // have watched some, and the others none.
        EXPECT_EQ(std::stod(row.at("adverts")) > 0, policy->rewardAdverts);
        // The starter pack and the first month of VIP, at the store's prices.
        EXPECT_DOUBLE_EQ(std::stod(row.at("money_spent")), policy->pays ? 2.99 + 7.99 : 0.0);
        EXPECT_GT(std::stod(row.at("trophies")), 0);
    }
}

TEST_F(SeasonRunTest, RefusesWhatItCannotRun) {
    sim::RunOptions unknown = Small();
    unknown.policy = "whale";
    EXPECT_EQ(RunInto("unknown", unknown), 2);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "broken.json") << "[1, 2";
    sim::RunOptions broken = Small();
    broken.remote = dir_ / "broken.json";
    // Status 2 answers both an unknown policy and a tuning file that does not parse.
    EXPECT_EQ(RunInto("broken", broken), 2);
    // The missing directory shows that the tuning file is refused before any output is started.
    EXPECT_FALSE(fs::exists(dir_ / "broken"));
}

}  // namespace
