#include "engine/layout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/layout_fields.h"
#include "engine/node.h"
#include "engine/scroll_list.h"
#include "engine/sprite_cache.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "platform/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("glimmora_layout_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "screens");
        fs::create_directories(dir_ / "ui");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "ui/red.png").string().c_str()), 0);
        SDL_FreeSurface(s);
        cache_ = std::make_unique<SpriteCache>(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / "screens" / name;
        std::ofstream(p) << text;
        return p.string();
    }

    fs::path dir_;
    std::unique_ptr<SpriteCache> cache_;
};

const char* kMenu = R"({
  "name": "MainMenu",
  "children": [
    {"name": "top", "anchor": "top-stretch", "rect": {"pivot": [0.5, 1], "size": [0, 120], "safeArea": true},
     "components": [{"type": "Image", "sprite": "ui/red.png", "color": "#ffffff80", "imageType": "sliced",
                     "border": [1, 2, 3, 1]}],
     "children": [
       {"name": "title", "components": [{"type": "Text", "text": "Glimmora", "fontSize": 40, "align": "upper-left"}]},
       {"name": "startBtn", "rect": {"anchorMin": [0.5, 0.5], "pos": [0, -10], "size": [200, 80]},
        "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "settingsBtn", "active": false, "components": [{"type": "Button", "interactable": false}]}
     ]},
    {"name": "model", "world": true, "position": [0.5, -1], "scale": 2,
     "components": [{"type": "SpriteRenderer", "sprite": "ui/red.png", "sortingLayer": "DressUp", "order": 3,
                     "maskInteraction": "inside"}]},
    {"name": "backdrop", "anchor": "stretch"},
    {"name": "banner", "anchor": "bottom-stretch"},
    {"name": "list", "rect": {"size": [300, 600]},
     "components": [{"type": "ScrollList", "cellSize": [300, 100],
                     "cell": {"name": "cell", "components": [{"type": "Text"}]}}]}
  ]
})";

TEST_F(LayoutTest, ChildrenKeepFileOrderAndAreFoundByNamePaths) {
    Engine engine;
    std::unique_ptr<Node> root = LoadLayoutFile(Write("menu.json", kMenu), *cache_);
    ASSERT_EQ(root->name(), "MainMenu");
    ASSERT_EQ(root->ChildCount(), 5u);
    EXPECT_EQ(root->Child(0)->name(), "top");
    EXPECT_EQ(root->Child(1)->name(), "model");
    EXPECT_EQ(root->Child(4)->name(), "list");
    // A stretched axis without a rect fills the parent exactly; a pinned one gets the default.
    EXPECT_EQ(root->Find("backdrop")->RectSize(), Vec2(750, 1334));
    EXPECT_EQ(root->Find("banner")->RectSize(), Vec2(750, 100));
    EXPECT_EQ(root->Find("top/#1"), root->Find("top/startBtn"));
    EXPECT_EQ(root->Find("top/#2")->name(), "settingsBtn");
    EXPECT_EQ(root->Find("top/nothing"), nullptr);
    EXPECT_EQ(root->Find("top/#9"), nullptr);

    Node* top = root->Find("top");
    ASSERT_NE(top->GetComponent<Image>(), nullptr);
    EXPECT_EQ(top->GetComponent<Image>()->sprite->width(), 8);
    EXPECT_NEAR(top->GetComponent<Image>()->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(top->GetComponent<Image>()->type, Image::Type::Sliced);
    EXPECT_EQ(top->GetComponent<Image>()->sprite->border().bottom, 2.0f);
    EXPECT_TRUE(top->rect()->safeArea);
    EXPECT_EQ(top->RectSize(), Vec2(750, 120));
    // A plain node under UI fills its parent; the text keeps its fields.
    Node* title = root->Find("top/title");
    EXPECT_EQ(title->RectSize(), Vec2(750, 120));
    EXPECT_EQ(title->GetComponent<Text>()->text(), "Glimmora");
    EXPECT_EQ(title->GetComponent<Text>()->alignment(), TextAlign::UpperLeft);
    EXPECT_EQ(root->Find("top/startBtn")->RectSize(), Vec2(200, 80));
    EXPECT_FALSE(root->Find("top/settingsBtn")->activeSelf());
    EXPECT_FALSE(root->Find("top/settingsBtn")->GetComponent<Button>()->interactable);

    Node* model = root->Find("model");
    EXPECT_FALSE(model->IsUI());
    EXPECT_EQ(model->position(), Vec2(0.5f, -1));
    auto* sr = model->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sr->sortingLayerName(), "DressUp");
    EXPECT_EQ(sr->sortingOrder, 3);
    EXPECT_EQ(sr->maskInteraction, MaskInteraction::VisibleInsideMask);

    auto* list = root->Find("list")->GetComponent<ScrollList>();
    list->SetCount(20);
    EXPECT_EQ(root->Find("list/Content/item0")->GetComponent<Text>() != nullptr, true);
}

TEST_F(LayoutTest, BrokenInputLogsOneLineNamingFileAndNodeAndLoadsTheRest) {
    Engine engine;
    struct Case {
        const char* file;
        std::string text;
        std::string needle;      // appears in exactly one line
        const char* stillThere;  // a node that must still load ("" = none)
    };
    const std::vector<Case> cases = {
        {"cut.json", R"({"name": "cut", "children": [)", "cut.json: layout does not parse", ""},
        {"huge.json", R"({"name": "huge", "children": [{"name": "a", "scale": 1e999}]})",
         "huge.json: layout does not parse", ""},
        {"missing.json",
         R"({"name": "Shop", "children": [{"name": "panel", "children": [
             {"name": "icon", "components": [{"type": "Image", "sprite": "ui/nope.png"}]}]},
             {"name": "after"}]})",
         "missing.json: Shop/panel/icon: missing picture ui/nope.png", "after"},
        {"type.json",
         R"({"name": "A", "children": [{"name": "b", "components": [{"type": "Wobbler"}, {"type": "Button"}]}]})",
         "type.json: A/b: unknown component \"Wobbler\"", "b"},
        {"field.json",
         R"({"name": "A", "children": [{"name": "t", "components": [{"type": "Text", "fontSize": "big"}]}, {"name": "z"}]})",
         "field.json: A/t:", "z"},
        {"cellescape.json",
         R"({"name": "A", "children": [{"name": "list", "rect": {"size": [100, 300]},
             "components": [{"type": "ScrollList", "cellSize": [100, 100], "cell": "../../x.json"}]}]})",
         "cellescape.json: A/list: cell layout outside the content directory: ../../x.json",
         "list"},
        {"escape.json",
         R"({"name": "A", "children": [{"name": "i", "components": [{"type": "Image", "sprite": "../../etc/passwd"}]}, {"name": "z"}]})",
         "escape.json: A/i: missing picture ../../etc/passwd", "z"},
    };
    for (const Case& c : cases) {
        plat::LogCapture capture;
        std::unique_ptr<Node> root = LoadLayoutFile(Write(c.file, c.text), *cache_);
        ASSERT_NE(root, nullptr) << c.file;
        EXPECT_EQ(capture.Lines().size(), 1u) << c.file;
        EXPECT_EQ(capture.Count(c.needle), 1u)
            << c.file << " logged: " << (capture.Lines().empty() ? "" : capture.Lines()[0]);
        if (*c.stillThere) {
            EXPECT_NE(root->FindDeep(c.stillThere), nullptr) << c.file;
        }
    }
    // The refused cell was reported once, not again for every cell the list makes.
    {
        std::unique_ptr<Node> lr =
            LoadLayoutFile((dir_ / "screens/cellescape.json").string(), *cache_);
        plat::LogCapture capture;
        lr->Find("list")->GetComponent<ScrollList>()->SetCount(5);
        EXPECT_TRUE(capture.Lines().empty());
        EXPECT_NE(lr->Find("list/Content/item2"), nullptr);
    }
    // The unknown component did not stop the known one after it.
    std::unique_ptr<Node> root = LoadLayoutFile((dir_ / "screens/type.json").string(), *cache_);
    EXPECT_NE(root->Find("b")->GetComponent<Button>(), nullptr);
}

TEST_F(LayoutTest, IncludesAndCellTemplatesComeFromOtherFiles) {
    Engine engine;
    Write("cell.json",
          R"({"name": "cell", "children": [{"name": "label", "components": [{"type": "Text"}]}]})");
    Write("host.json", R"({"name": "host", "children": [
        {"name": "popupResult", "layout": "screens/cell.json", "active": false},
        {"name": "grid", "rect": {"size": [600, 400]},
         "components": [{"type": "Grid", "columns": 3, "cellSize": [200, 200], "cell": "screens/cell.json"}]}]})");
    plat::LogCapture capture;
    std::unique_ptr<Node> root = LoadLayoutFile((dir_ / "screens/host.json").string(), *cache_);
    EXPECT_TRUE(capture.Lines().empty());
    Node* popup = root->Find("popupResult");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_NE(popup->Find("label"), nullptr);
    auto* grid = root->Find("grid")->GetComponent<ScrollList>();
    grid->SetCount(7);
    EXPECT_EQ(grid->VisibleIndices().size(), 6u);  // two rows of three fit
    EXPECT_NE(root->Find("grid/Content/item5/label"), nullptr);
}

// A game's own component, read through the same door as the engine's.
struct Sparkle : Component {
    float rate = 1.0f;
    Color tint;
    SpritePtr picture;
    Node* target = nullptr;  // a child named in the fields, wired once the children exist
};

TEST_F(LayoutTest, GameComponentTypesReadFieldsPicturesAndChildren) {
    RegisterLayoutComponent("Sparkle",
                            [](Node* node, const nlohmann::json& f, const LayoutContext& ctx) {
                                auto* c = node->AddComponent<Sparkle>();
                                ReadField(f, "rate", &c->rate);
                                ReadColor(f, "tint", &c->tint);
                                c->picture = ctx.Picture(f, "sprite");
                                ctx.AfterBuild([c, name = f.value("target", std::string())] {
                                    c->target = c->node()->Find(name);
                                });
                            });
    Write("sparkles.json", R"({"name": "root", "children": [
        {"name": "good", "components": [{"type": "Sparkle", "rate": 2.5, "tint": "#ff000080",
                                         "sprite": "ui/red.png", "target": "star"}],
         "children": [{"name": "star"}]},
        {"name": "bad", "components": [{"type": "Sparkle", "rate": "fast"}, {"type": "Text"}]},
        {"name": "lost", "components": [{"type": "Sparkle", "sprite": "ui/none.png"}]}]})");
    plat::LogCapture capture;
    std::unique_ptr<Node> root = LoadLayoutFile((dir_ / "screens/sparkles.json").string(), *cache_);
    auto* good = root->Find("good")->GetComponent<Sparkle>();
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->rate, 2.5f);
    EXPECT_NEAR(good->tint.a, 0.5f, 0.01f);
    EXPECT_NE(good->picture, nullptr);
    EXPECT_EQ(good->target, root->Find("good/star"));
    // A wrong field and a missing picture: one line each with file and node, the rest loads.
    EXPECT_EQ(capture.Count("sparkles.json: root/bad: "), 1u);
    EXPECT_EQ(capture.Count("sparkles.json: root/lost: missing picture ui/none.png"), 1u);
    EXPECT_NE(root->Find("bad")->GetComponent<Text>(), nullptr);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

}  // namespace
}  // namespace eng
