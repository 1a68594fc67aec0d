/*
 * Loads small JSON layouts from a temporary content directory and checks what is attached to a
 * screen's root when required nodes are present, renamed or missing altogether. The fixture writes
 * the files and points a sprite cache at them, and the adoption call reads them through that
 * cache. Clicks are then bound to an adopted node, to show that a subscription lasts exactly as
 * long as its holder.
 */
#include "engine/screen_layout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite_cache.h"
#include "platform/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::array kNodes{"storeDialog", "storeBuy"};

class ScreenLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from overwriting or
        // deleting each other's files.
        dir_ = fs::temp_directory_path() / ("glimmora_screen_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "screens/store");
        Write("complete.json", R"({"name": "storeLayout", "children": [
            {"name": "storeDialog", "children": [{"name": "storeBuy"}]}]})");
        // Only the inner name differs from the complete layout, so exactly one required node is
        // missing and the outer one must still be found.
        Write("renamed.json", R"({"name": "storeLayout", "children": [
            {"name": "storeDialog", "children": [{"name": "buyButton"}]}]})");
        Write("broken.json", "{ not json");
        cache_ = std::make_unique<SpriteCache>(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The directory must exist already, as a file stream does not create it. The temporary stream
    // closes at the end of the statement, so the text is written out before a test reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "screens/store" / name) << text;
    }

    fs::path dir_;
    std::unique_ptr<SpriteCache> cache_;
};

TEST_F(ScreenLayout, AdoptionChecksTheNamedNodesAndStandsInForMissingOnes) {
    struct Case {
        const char* layout;
        IfIncomplete mode;
        bool complete;
        bool adopted;  // the file's tree is under the root
        std::vector<std::string> standIns;
        size_t logLines;
    };
    // With renamed.json, Refuse leaves the root empty, while StandIn keeps the file's tree and
    // adds one hidden storeBuy beside it. An empty path counts as incomplete but, unlike a missing
    // file, logs nothing.
    const Case cases[] = {
        {"screens/store/complete.json", IfIncomplete::Refuse, true, true, {}, 0},
        {"screens/store/complete.json", IfIncomplete::StandIn, true, true, {}, 0},
        {"screens/store/renamed.json", IfIncomplete::Refuse, false, false, {}, 1},
        {"screens/store/renamed.json", IfIncomplete::StandIn, false, true, {"storeBuy"}, 1},
        // Missing or broken files: the loader's own line; a stand-in for every name.
        {"screens/store/none.json", IfIncomplete::Refuse, false, false, {}, 1},
        {"screens/store/broken.json",
         IfIncomplete::StandIn,
         false,
         false,
         {"storeDialog", "storeBuy"},
         1},
        {"../outside.json", IfIncomplete::StandIn, false, false, {"storeDialog", "storeBuy"}, 1},
        {"", IfIncomplete::Refuse, false, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + (c.mode == IfIncomplete::Refuse ? " refuse" : ""));
        plat::LogCapture log;
        Node root("screen");
        // The result says whether the layout itself had every name. It stays false under StandIn
        // even though all names can then be found.
        EXPECT_EQ(AdoptLayout(&root, c.layout, kNodes, c.mode, cache_.get()), c.complete);
        EXPECT_EQ(root.FindDeep("storeLayout") != nullptr, c.adopted);
        std::vector<std::string> standIns;
        for (const auto& child : root.children()) {
            if (child->name() != "storeLayout") standIns.push_back(child->name());
        }
        EXPECT_EQ(standIns, c.standIns);
        for (const std::string& name : standIns) {
            EXPECT_FALSE(root.FindDeep(name)->activeSelf()) << name << " stands in hidden";
        }
        if (c.mode == IfIncomplete::StandIn) {
            for (const char* name : kNodes) EXPECT_NE(FindNamed(&root, name), nullptr) << name;
        }
        EXPECT_EQ(log.Lines().size(), c.logLines);
    }
}

TEST_F(ScreenLayout, ClickSubscriptionsEndWithTheirHolder) {
    Engine engine;
    Node* root = engine.sceneRoot()->CreateUIChild("screen");
    ASSERT_TRUE(AdoptLayout(root, "screens/store/complete.json", kNodes, IfIncomplete::Refuse,
                            cache_.get()));
    Node* buy = FindNamed(root, "storeBuy");
    // The layout states no size, so the node gets an area here for the tap at its centre to land
    // in.
    buy->SetSizeDelta({200, 100});
    int bought = 0;
    auto clicks = std::make_unique<Subscriptions>();
    *clicks += OnClick(buy, [&] { ++bought; });  // the layout gave it no button: one is added
    ASSERT_NE(buy->GetComponent<Button>(), nullptr);
    engine.input().Tap(buy->ScreenCentre());
    clicks.reset();  // the screen went
    engine.input().Tap(buy->ScreenCentre());
    EXPECT_EQ(bought, 1);
    plat::LogCapture log;
    // A null node gives an unconnected subscription and one log line instead of a crash.
    EXPECT_FALSE(OnClick(nullptr, [] {}).connected());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace eng
