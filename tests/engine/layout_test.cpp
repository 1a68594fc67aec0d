/*
 * Loads JSON layouts through LoadLayoutFile and checks the node tree, the components and the log
 * lines that come back. Each test writes its JSON into a temporary content directory and hands the
 * loader a sprite cache rooted there, so picture and include paths resolve inside it. Log checks
 * open a LogCapture before the step they watch, because they count exact lines. Broken input is
 * expected to be reported while a root still comes back. The last test goes further: it puts the
 * tree under an engine, renders it headlessly and reads back a pixel.
 */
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
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/scroll_list.h"
#include "engine/sprite_cache.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "platform/json_reading.h"
#include "platform/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test its own content directory and sprite cache. GoogleTest builds a new fixture
// object for every test, so no cached picture carries over from one test to the next.
class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test binaries running at the same time out of each other's files.
        // Tests within one process reuse the name one after another, which works because TearDown
        // removes the directory.
        dir_ = fs::temp_directory_path() / ("glimmora_layout_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "screens");
        fs::create_directories(dir_ / "ui");
        // An opaque red picture, 8 wide and 4 high. The width check in the first test and the
        // pixel check in the last one both depend on these values.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "ui/red.png").string().c_str()), 0);
        SDL_FreeSurface(s);
        // Rooted at dir_, so "ui/red.png" in a layout means the file saved just above.
        cache_ = std::make_unique<SpriteCache>(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Stores a layout under screens and returns its full path for the loader. An existing file of
    // that name is replaced, which lets a loop reuse one name for many cases.
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / "screens" / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller can load the file.
        std::ofstream(p) << text;
        return p.string();
    }

    fs::path dir_;
    std::unique_ptr<SpriteCache> cache_;
};

// One layout with the main kinds of node side by side: stretched and pinned UI nodes, an inactive
// button, a world node with a sprite renderer, and a list with an inline cell template. The
// expected values in the test below are read off this text, so the two must change together.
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
    // Asserted rather than expected, because the lines below index the children directly.
    ASSERT_EQ(root->ChildCount(), 5u);
    EXPECT_EQ(root->Child(0)->name(), "top");
    EXPECT_EQ(root->Child(1)->name(), "model");
    EXPECT_EQ(root->Child(4)->name(), "list");
    // A stretched axis without a rect fills the parent exactly; a pinned one gets the default.
    EXPECT_EQ(root->Find("backdrop")->RectSize(), Vec2(750, 1334));
    // Only the width is stretched here: 750 comes from the parent, while the height falls back to
    // the default of 100.
    EXPECT_EQ(root->Find("banner")->RectSize(), Vec2(750, 100));
    // "#1" picks a child by zero-based position. Under top, title is 0, startBtn 1 and settingsBtn
    // 2, so "#9" is out of range and gives null just as an unknown name does.
    EXPECT_EQ(root->Find("top/#1"), root->Find("top/startBtn"));
    EXPECT_EQ(root->Find("top/#2")->name(), "settingsBtn");
    EXPECT_EQ(root->Find("top/nothing"), nullptr);
    EXPECT_EQ(root->Find("top/#9"), nullptr);

    Node* top = root->Find("top");
    ASSERT_NE(top->GetComponent<Image>(), nullptr);
    EXPECT_EQ(top->GetComponent<Image>()->sprite->width(), 8);
    // The last two hex digits of "#ffffff80" are the alpha: 0x80 is 128, so the expected value is
    // 128/255, about 0.502.
    EXPECT_NEAR(top->GetComponent<Image>()->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(top->GetComponent<Image>()->type, Image::Type::Sliced);
    ASSERT_TRUE(top->GetComponent<Image>()->border.has_value());
    // Borders are listed as left, bottom, right, top, so the second number of [1, 2, 3, 1] is the
    // bottom one.
    EXPECT_EQ(top->GetComponent<Image>()->border->bottom, 2.0f);
    EXPECT_TRUE(top->rect()->safeArea);
    // On the stretched axis the size is added to the parent's: 750 + 0 wide. The other axis is
    // pinned, so its 120 is the height itself.
    EXPECT_EQ(top->RectSize(), Vec2(750, 120));
    // A plain node under UI fills its parent; the text keeps its fields.
    Node* title = root->Find("top/title");
    EXPECT_EQ(title->RectSize(), Vec2(750, 120));
    EXPECT_EQ(title->GetComponent<Text>()->text(), "Glimmora");
    EXPECT_EQ(title->GetComponent<Text>()->alignment(), TextAlign::UpperLeft);
    // The layout gives only anchorMin for this node, yet the size comes out exactly as written, so
    // a lone anchorMin pins the node instead of stretching it.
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
    // Cells sit under the list's Content node, named item plus a zero-based index. Finding a Text
    // on item0 shows that it was built from the inline template, whose only component is a Text.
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
    // "cut" stops in the middle of the JSON. In "huge", 1e999 does not even fit a double, so the
    // whole file fails to parse, unlike the 1e308 values in the last test, which parse and are
    // clamped. The other cases are valid JSON with one bad reference, type or field, and the
    // message must give the path from the root node down to the culprit.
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
         "escape.json: A/i: picture outside the content directory: ../../etc/passwd", "z"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the load, so the counts below cover this file alone.
        plat::LogCapture capture;
        std::unique_ptr<Node> root = LoadLayoutFile(Write(c.file, c.text), *cache_);
        // Even text that does not parse yields a root node, not null.
        ASSERT_NE(root, nullptr) << c.file;
        // One line in total, and one line containing the needle: together they prove that the
        // needle's line is the only one.
        EXPECT_EQ(capture.Lines().size(), 1u) << c.file;
        EXPECT_EQ(capture.Count(c.needle), 1u)
            << c.file << " logged: " << (capture.Lines().empty() ? "" : capture.Lines()[0]);
        if (*c.stillThere) {
            EXPECT_NE(root->FindDeep(c.stillThere), nullptr) << c.file;
        }
    }
    // The refused cell was reported once, not again for every cell the list makes.
    {
        // Loaded before the capture starts, since loading reports the refused cell path again and
        // that line must not be counted here.
        std::unique_ptr<Node> lr =
            LoadLayoutFile((dir_ / "screens/cellescape.json").string(), *cache_);
        plat::LogCapture capture;
        lr->Find("list")->GetComponent<ScrollList>()->SetCount(5);
        EXPECT_TRUE(capture.Lines().empty());
        // The list is 300 high and its cells 100, so item2 is the third and last that fits. It
        // exists although its template was refused.
        EXPECT_NE(lr->Find("list/Content/item2"), nullptr);
    }
    // The unknown component did not stop the known one after it.
    std::unique_ptr<Node> root = LoadLayoutFile((dir_ / "screens/type.json").string(), *cache_);
    EXPECT_NE(root->Find("b")->GetComponent<Button>(), nullptr);
}

// An include puts the other file's content into the including node: the result is found as
// popupResult, stays inactive as the host says, and has label as a direct child. The path starts
// at the content directory, not at the folder of host.json.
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
    // The "Grid" type is served by the ScrollList class, with "columns" setting the cells per
    // line.
    auto* grid = root->Find("grid")->GetComponent<ScrollList>();
    // Seven cells in rows of three need a third row, but 400 / 200 leaves room for two. Indices 0
    // to 5 are visible, which makes item5 the last one that can be looked up below.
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
                                // Added to the node first, because the deferred step below reaches
                                // the children through c->node().
                                auto* c = node->AddComponent<Sparkle>();
                                ReadField(f, "rate", &c->rate);
                                ReadColor(f, "tint", &c->tint);
                                c->picture = ctx.Picture(f, "sprite");
                                // Runs once the children exist; a lookup made directly in this
                                // reader would be too early to find them. The name is copied into
                                // the closure because f is only a reference, which the closure
                                // must not rely on after the reader returns.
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
    // Differs from the default of 1.0, so it can only have come from the file.
    EXPECT_EQ(good->rate, 2.5f);
    EXPECT_NEAR(good->tint.a, 0.5f, 0.01f);
    EXPECT_NE(good->picture, nullptr);
    EXPECT_EQ(good->target, root->Find("good/star"));
    // A wrong field and a missing picture: one line each with file and node, the rest loads.
    EXPECT_EQ(capture.Count("sparkles.json: root/bad: "), 1u);
    EXPECT_EQ(capture.Count("sparkles.json: root/lost: missing picture ui/none.png"), 1u);
    EXPECT_NE(root->Find("bad")->GetComponent<Text>(), nullptr);
    // Exactly the two lines counted above, so the good node logged nothing.
    EXPECT_EQ(capture.Lines().size(), 2u);
}

// A layout nested far past the limit is refused before a node is built: the builder's
// recursion never sees it. One within the limit still loads whole.
TEST_F(LayoutTest, NestingPastTheLimitIsRefusedWithOneLine) {
    Engine engine;
    // Wraps an empty object in the given number of nodes. Each level opens an object and a list,
    // so the JSON depth is 2 * levels + 1: nested(2) is five deep and has three nodes.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
        text += "{}";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text;
    };
    {
        plat::LogCapture capture;
        std::unique_ptr<Node> root = LoadLayoutFile(Write("deep.json", nested(10000)), *cache_);
        ASSERT_NE(root, nullptr);
        // A bare root: nothing of the 10000 levels was built.
        EXPECT_EQ(root->ChildCount(), 0u);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Count("deep.json: layout does not parse: nested deeper than 100"), 1u);
    }
    {
        plat::LogCapture capture;
        // With the limit of 100 named in the message above, this is 100 / 2 - 1 = 49 levels, or 99
        // nested brackets counting the innermost object. One level more would make 101 and be
        // refused.
        const int levels = plat::kMaxJsonDepth / 2 - 1;  // each node adds an object and a list
        std::unique_ptr<Node> root = LoadLayoutFile(Write("fits.json", nested(levels)), *cache_);
        // The streamed text is evaluated only when the check fails, so Lines()[0] is not touched
        // while the list is empty.
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0];
        int depth = 0;
        // Counts the steps down to the innermost node, which has no children. One step per level
        // means nothing was cut off.
        for (Node* n = root.get(); n->ChildCount() > 0; n = n->Child(0)) ++depth;
        EXPECT_EQ(depth, levels);
    }
}

// A field of the wrong kind reads as absent with one line naming it, and neither the node's
// other fields nor its siblings are lost.
TEST_F(LayoutTest, WrongKindsReadAsAbsentWithOneLineEach) {
    Engine engine;
    struct Case {
        const char* node;  // the node's fields, with "name": "x" and a Text saying "kept"
        const char* needle;
    };
    // Most entries have the wrong JSON kind. "tiled" is a proper text but not a known value, and a
    // numeric "type" is reported as if the type were absent. Some put a good field beside the bad
    // one, such as "pos" beside "size".
    const Case cases[] = {
        {R"("world": null)", R"("world" is not true or false)"},
        {R"("active": "yes")", R"("active" is not true or false)"},
        {R"("rect": 3)", R"("rect" is not an object)"},
        {R"("rect": {"size": "big", "pos": [1, 2]})", R"("size" is not [x, y])"},
        {R"("scale": [1, "x"])", R"("scale" is not [x, y])"},
        {R"("color": 7)", R"("color" is not a colour)"},
        {R"("rotation": {})", R"("rotation" is not a number)"},
        {R"("anchor": ["top"])", R"("anchor" is not a text)"},
        {R"("components": [{"type": "SpriteRenderer", "order": "x", "flipX": true}])",
         R"("order" is not a number)"},
        {R"("components": [{"type": "SpriteRenderer", "sortingLayer": 3}])",
         R"("sortingLayer" is not a text)"},
        {R"("components": [{"type": "Image", "border": [1, 2]}])",
         R"("border" is not [left, bottom, right, top])"},
        {R"("components": [{"type": "Image", "sprite": 12}])", R"("sprite" is not a text)"},
        {R"("components": [{"type": "Image", "imageType": "tiled"}])",
         R"(unknown imageType "tiled")"},
        {R"("components": [{"type": "ScrollList", "cellSize": {}}])",
         R"("cellSize" is not [x, y])"},
        {R"("components": [{"type": 4}])", R"(component without a "type")"},
    };
    for (const Case& c : cases) {
        // The fragment is spliced in between other members, so it must be complete JSON members
        // with no comma at either end. The label child carries its own bad fontSize in every case,
        // to show that a fault in the parent does not hide one in the child.
        const std::string text =
            std::string(R"({"name": "root", "children": [{"name": "x", )") + c.node +
            R"(, "children": [{"name": "label", "components": [{"type": "Text", "text": "kept", "fontSize": "big", "bold": true}]}]}, {"name": "after"}]})";
        plat::LogCapture capture;
        std::unique_ptr<Node> root = LoadLayoutFile(Write("kinds.json", text), *cache_);
        // The field named in the case, and the label's wrong font size: one line each.
        EXPECT_EQ(capture.Lines().size(), 2u) << c.node;
        // The path ends in "x: ", so the label's line, which goes on with "/label", cannot match.
        EXPECT_EQ(capture.Count(std::string("kinds.json: root/x: ") + c.needle), 1u)
            << c.node << " logged: " << (capture.Lines().empty() ? "" : capture.Lines()[0]);
        EXPECT_EQ(capture.Count(R"(root/x/label: "fontSize" is not a number; ignored)"), 1u);
        Node* label = root->Find("x/label");
        ASSERT_NE(label, nullptr) << c.node;
        EXPECT_EQ(label->GetComponent<Text>()->text(), "kept");
        // "bold" comes after the bad fontSize in the same component, so reading went on past the
        // error.
        EXPECT_TRUE(label->GetComponent<Text>()->bold());
        EXPECT_NE(root->Find("after"), nullptr) << c.node;
    }
    // A wrong kind next to good fields of the same component keeps the good ones.
    std::unique_ptr<Node> root = LoadLayoutFile(
        Write(
            "mixed.json",
            R"({"name": "r", "components": [{"type": "SpriteRenderer", "order": "x", "flipX": true}]})"),
        *cache_);
    EXPECT_TRUE(root->GetComponent<SpriteRenderer>()->flipX);
}

// Two screens slicing one shared picture with different borders: each keeps its own, whichever
// loaded last, and the shared picture itself is left as it was.
TEST_F(LayoutTest, SlicedBordersBelongToEachUseOfASharedPicture) {
    Engine engine;
    // Loads a one-panel screen that differs only in its border. Both screens go through the same
    // cache_, which is what makes them share the picture.
    auto layout = [&](const char* name, const char* border) {
        return LoadLayoutFile(
            Write(name, std::string(R"({"name": "root", "children": [{"name": "panel",
            "components": [{"type": "Image", "sprite": "ui/red.png", "imageType": "sliced", "border": )") +
                            border + "}]}]}"),
            *cache_);
    };
    std::unique_ptr<Node> first = layout("first.json", "[1, 1, 1, 1]");
    std::unique_ptr<Node> second = layout("second.json", "[3, 2, 3, 2]");
    const Image* a = first->Find("panel")->GetComponent<Image>();
    const Image* b = second->Find("panel")->GetComponent<Image>();
    // Compares the sprite handles. If the two screens held separate pictures, the border checks
    // below would prove nothing about sharing.
    ASSERT_EQ(a->sprite, b->sprite);
    ASSERT_TRUE(a->border && b->border);
    // Checked after the second load, which must not have overwritten the first screen's 1 with its
    // own 3.
    EXPECT_EQ(a->border->left, 1.0f);
    EXPECT_EQ(b->border->left, 3.0f);
    EXPECT_TRUE(a->sprite->border().Empty());
}

// Numbers beyond every range: read clamped, laid out and drawn without an undefined conversion
// (the sanitizer build stops the test at the first one), and a sane sibling still draws.
TEST_F(LayoutTest, NumbersBeyondEveryRangeAreClampedAndDraw) {
    Engine engine;
    // 1e308 fits a double but not a float or an int, 2147483648 is one above the largest 32-bit
    // int, and -2147483649 is one below the smallest. 1e-308 is smaller than any positive float,
    // which tests sizes that shrink towards nothing. They are spread over layout, text, lists,
    // particles, clipping and masks so that each of these meets them.
    const char* text = R"({"name": "root", "children": [
      {"name": "huge", "rect": {"size": [2147483648, 1e308], "pos": [-1e308, 1e308], "pivot": [1e308, 0]},
       "scale": 1e308, "rotation": 1e308, "alpha": 1e308,
       "components": [{"type": "Image", "sprite": "ui/red.png", "imageType": "sliced", "border": [1e308, 2147483648, 0, 1]},
                      {"type": "Canvas", "order": 1e308}]},
      {"name": "tall", "rect": {"size": [1e308, 1e308]},
       "components": [{"type": "Image", "sprite": "ui/red.png", "imageType": "filled", "fillAmount": 1e308, "fillOrigin": 1e308}]},
      {"name": "words", "rect": {"size": [1e308, -1e308]},
       "components": [{"type": "Text", "text": "big", "fontSize": 1e308, "bestFit": true, "minSize": -1e308}]},
      {"name": "list", "rect": {"size": [300, 300]},
       "components": [{"type": "ScrollList", "cellSize": [1e-308, 1e308], "spacing": [-1e308, 1e308], "cellsPerLine": 1e308,
                       "paddingStart": 1e308, "cell": {"name": "cell", "components": [{"type": "Image"}]}}]},
      {"name": "model", "world": true, "position": [1e308, -1e308], "scale": [1e308, 1e308],
       "components": [{"type": "SpriteRenderer", "sprite": "ui/red.png", "order": 1e308},
                      {"type": "ParticleEffect", "emissionRate": 1e308, "burst": 1e308, "maxParticles": 5,
                       "lifetime": [1e308, 1e308], "speed": [1e308, 1e308], "size": [1e308, 1e308], "order": -1e308}]},
      {"name": "words2", "rect": {"size": [1e308, 1e308]},
       "components": [{"type": "Text", "text": "big", "fontSize": 2147483648, "bestFit": true, "minSize": 2147483648}]},
      {"name": "clipped", "rect": {"size": [3e9, 3e9], "pos": [3e9, -3e9]},
       "components": [{"type": "RectMask"}],
       "children": [{"name": "inner", "rect": {"size": [3e9, 3e9]}, "components": [{"type": "Image", "sprite": "ui/red.png"}]}]},
      {"name": "masked", "world": true, "scale": 2147483648, "position": [3e7, 3e7],
       "components": [{"type": "SpriteMask", "sprite": "ui/red.png", "back": -2147483649, "front": 1e308}],
       "children": [{"name": "inside", "world": true, "scale": [-3e9, 3e9],
                     "components": [{"type": "SpriteRenderer", "sprite": "ui/red.png", "maskInteraction": "inside", "order": 5}]}]},
      {"name": "sane", "rect": {"anchorMin": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [100, 100]},
       "components": [{"type": "Image", "sprite": "ui/red.png"}]}
    ]})";
    plat::LogCapture capture;
    std::unique_ptr<Node> root = LoadLayoutFile(Write("numbers.json", text), *cache_);
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0];
    auto* model = root->Find("model")->GetComponent<SpriteRenderer>();
    // An order of 1e308 ends at the top of the int range rather than wrapping round.
    EXPECT_EQ(model->sortingOrder, std::numeric_limits<int>::max());
    EXPECT_EQ(root->Find("words")->GetComponent<Text>()->fontSize(), Text::kMaxFontSize);
    // The lower bound: a minimum size of -1e308 is raised to 1.
    EXPECT_EQ(root->Find("words")->GetComponent<Text>()->bestFitMinSize(), 1);
    root->Find("list")->GetComponent<ScrollList>()->SetCount(3);

    // One fifth of the 750 by 1334 canvas, with 266.8 rounded up to 267. Declared before the
    // renderer that is built on it, so it is destroyed after it.
    HeadlessOutput output{150, 267};
    ASSERT_TRUE(output.Ok());
    SceneRenderer renderer{output};
    // Black, so a pixel that nothing covers has a red value of 0.
    renderer.background = {0, 0, 0, 1};
    // Hands the tree over to the engine and leaves root null, so every lookup through root has to
    // come before this line.
    engine.persistentRoot()->AddChild(std::move(root));
    for (int frame = 0; frame < 3; ++frame) {
        engine.Frame(1.0 / 60.0);
        renderer.Render(engine.Roots());
    }
    const std::string shot = (dir_ / "numbers.png").string();
    ASSERT_TRUE(output.SavePng(shot));
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr);
    // Fixes the layout at four bytes per pixel with red first, whatever format the PNG was loaded
    // in. The byte arithmetic below needs that.
    SDL_Surface* px = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // The sane square sits at the bottom-left corner of the canvas.
    const auto* p = static_cast<const uint8_t*>(px->pixels) + (px->h - 5) * px->pitch + 5 * 4;
    EXPECT_GT(p[0], 200);
    SDL_FreeSurface(px);
}

}  // namespace
}  // namespace eng
