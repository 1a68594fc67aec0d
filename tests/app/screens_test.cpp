/*
 * Loads each screen in the table through the layout loader and checks its path, that loading
 * logged nothing, and that every node name the screen binds occurs exactly once in the tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/screen_rows.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "platform/log.h"

namespace {

size_t CountNamed(const eng::Node& node, const std::string& name) {
    size_t n = node.name() == name ? 1 : 0;
    for (const auto& child : node.children()) n += CountNamed(*child, name);
    return n;
}

class Screens : public ::testing::TestWithParam<eng::ScreenInfo> {};

// A node renamed or duplicated in a screen file fails here, not in front of a player.
TEST_P(Screens, LayoutLoadsCleanlyWithEveryNodeTheScreenBindsOnce) {
    const eng::ScreenInfo& screen = GetParam();
    const std::string layout = screen.layout;
    EXPECT_EQ(layout.rfind("screens/", 0), 0u) << layout;
    EXPECT_EQ(std::count(layout.begin(), layout.end(), '/'), 2)
        << layout << ": screens live in screens/<subsystem>/<name>.json";

    plat::LogCapture log;
    std::unique_ptr<eng::Node> tree = eng::LoadLayout(layout);
    ASSERT_NE(tree, nullptr);
    // The streamed front() runs only when the check fails, and then there is at least one line.
    EXPECT_TRUE(log.Lines().empty()) << layout << ": " << log.Lines().front();
    EXPECT_GT(tree->ChildCount(), 0u) << layout << " is empty";
    for (const char* name : screen.nodes) {
        EXPECT_EQ(CountNamed(*tree, name), 1u) << layout << ": node " << name;
    }
}

// The screen names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Screens, ::testing::ValuesIn(app::kScreens),
                         [](const auto& row) { return std::string(row.param.screen); });

}  // namespace
