// Every registered screen, every label shown, at the normal and the larger text size: no text
// may come out bigger than its box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screen_rows.h"
#include "engine/comfort.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/text.h"

namespace {

// Popups and states start hidden; the check wants every label of the file on screen.
void ShowAll(eng::Node* node) {
    node->SetActive(true);
    for (const auto& child : node->children()) ShowAll(child.get());
}

std::string PathOf(const eng::Node* node) {
    std::string path = node->name();
    for (const eng::Node* p = node->parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

class ScreenTexts : public ::testing::TestWithParam<eng::ScreenInfo> {
  protected:
    void TearDown() override { eng::Comfort::SetLargerText(false); }
    eng::HeadlessOutput output{750, 1334};
    eng::SceneRenderer renderer{output};
};

TEST_P(ScreenTexts, EveryLabelFitsItsBoxAtBothTextSizes) {
    ASSERT_TRUE(output.Ok());
    std::unique_ptr<eng::Node> tree = eng::LoadLayout(GetParam().layout);
    ASSERT_NE(tree, nullptr);
    ShowAll(tree.get());
    eng::Node* roots[] = {tree.get()};
    for (bool larger : {false, true}) {
        eng::Comfort::SetLargerText(larger);
        renderer.Collect(roots);
        for (const auto& o : renderer.textOverflows()) {
            const auto* text = o.node->GetComponent<eng::Text>();
            ADD_FAILURE() << (larger ? "larger text: " : "normal text: ") << PathOf(o.node) << " \""
                          << (text ? text->text() : std::string()) << "\" is " << o.width << " x "
                          << o.height << " in a box of " << o.rect.w << " x " << o.rect.h;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenTexts, ::testing::ValuesIn(app::kScreens),
                         [](const auto& row) { return std::string(row.param.screen); });

}  // namespace
