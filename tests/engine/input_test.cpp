/*
 * Feeds taps, drags, wheel notches and keys into an engine's Input and checks which node answers.
 * Most tests start from Screenful, a canvas with one centred button that counts its clicks, and
 * add covers, lists, popups or text fields around it. Events take effect within the call, so
 * results are read straight afterwards; only the polled back key needs frames to run. Positions
 * come from ScreenCentre, so a test follows its layout when sizes change.
 */
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scroll_list.h"
#include "engine/text.h"

namespace eng {
namespace {

// A full-canvas root with a button in the middle and a label on it.
struct Screenful {
    Engine engine;
    Node* canvas;
    Node* btn;
    Button* button;
    int clicks = 0;
    // Declared after the engine, so it is destroyed before the engine and the button it listens
    // to.
    Connection clicked;

    Screenful() {
        canvas = engine.sceneRoot()->CreateUIChild("Canvas");
        canvas->SetAnchors({0, 0}, {1, 1});
        canvas->SetSizeDelta({0, 0});
        btn = canvas->CreateUIChild("startBtn");
        btn->SetSizeDelta({200, 100});
        btn->AddComponent<Image>();
        button = btn->AddComponent<Button>();
        // The listener holds this, so a Screenful must stay where it was built; a copy's clicks
        // would be counted in the original.
        clicked = button->onClick.Connect([this] { ++clicks; });
        Node* label = btn->CreateUIChild("label");
        label->SetSizeDelta({150, 50});
        label->AddComponent<Text>()->SetText("Start");
    }
    // Adds an image centred on the canvas. It comes after the button in the tree, so it lies on
    // top and takes the hits wherever the two overlap.
    Node* Cover(const char* name, Vec2 size) {
        Node* n = canvas->CreateUIChild(name);
        n->SetSizeDelta(size);
        n->AddComponent<Image>();
        return n;
    }
};

TEST(HitTesting, ProbeSaysWhyATapWouldNotReachAButton) {
    // An empty reason means the tap should get through, so one field gives the expected text, the
    // expected ok flag and the expected click count.
    struct Case {
        const char* what;
        std::function<void(Screenful&)> setup;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"clear", [](Screenful&) {}, ""},
        {"label catching presses bubbles to the button",
         [](Screenful& s) { s.btn->Find("label")->GetComponent<Text>()->raycastTarget = true; },
         ""},
        {"inactive", [](Screenful& s) { s.btn->SetActive(false); }, "inactive"},
        {"inactive parent", [](Screenful& s) { s.canvas->SetActive(false); }, "inactive"},
        {"not interactable", [](Screenful& s) { s.button->interactable = false; },
         "not interactable"},
        {"group forbids",
         [](Screenful& s) { s.canvas->AddComponent<CanvasGroup>()->interactable = false; },
         "not interactable"},
        {"touch blocker", [](Screenful& s) { s.engine.input().SetTouchBlocked(true); },
         "touch blocked"},
        {"covering image",
         [](Screenful& s) {
             s.Cover("popupShop", {400, 400});
         },
         "covered by Scene/Canvas/popupShop"},
        {"cover that lets hits through",
         [](Screenful& s) {
             s.Cover("veil", {400, 400})->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         ""},
        {"cover that is no raycast target",
         [](Screenful& s) {
             s.Cover("art", {400, 400})->GetComponent<Image>()->raycastTarget = false;
         },
         ""},
        {"cover scaled to nothing",
         [](Screenful& s) {
             // At scale zero the cover has no area left to be hit.
             s.Cover("popupContent", {400, 400})->SetScale(0.0f);
         },
         ""},
        {"cover beside it",
         [](Screenful& s) {
             // Spans 250 to 350 right of the centre, while the button ends at 100.
             s.Cover("side", {100, 100})->SetAnchoredPosition({300, 0});
         },
         ""},
        {"moved off screen",
         [](Screenful& s) {
             // The canvas reaches only 667 points above its centre, so the whole button is outside
             // it.
             s.btn->SetAnchoredPosition({0, 2000});
         },
         "off screen"},
    };
    for (const Case& c : cases) {
        // A fresh screen for each case, since the setups change nodes and input state and never
        // undo it.
        Screenful s;
        c.setup(s);
        HitProbe p = s.engine.input().Probe(s.btn);
        EXPECT_EQ(p.reason, c.reason) << c.what;
        EXPECT_EQ(p.ok, c.reason.empty()) << c.what;
        // What the probe promises is what a real tap does.
        s.engine.input().Tap(s.btn->ScreenCentre());
        EXPECT_EQ(s.clicks, c.reason.empty() ? 1 : 0) << c.what;
    }
}

TEST(HitTesting, ClickNeedsPressAndReleaseOnTheSameButtonWithoutADrag) {
    Screenful s;
    Input& in = s.engine.input();
    Vec2 c = s.btn->ScreenCentre();
    in.PointerDown(c);
    // The button reaches only 100 by 50 points from its centre, so this release is well outside.
    in.PointerUp(c + Vec2{300, 300});  // released elsewhere
    EXPECT_EQ(s.clicks, 0);
    in.PointerDown(c);
    in.PointerDown(c + Vec2{5, 5});  // a second finger is ignored
    // Five points of movement is too little to count as a drag, so the release still clicks.
    in.PointerMove(c + Vec2{5, 0});
    in.PointerUp(c + Vec2{5, 0});
    EXPECT_EQ(s.clicks, 1);
    // Listeners run in order and can be cleared and rebound.
    std::vector<int> order;
    // This drops the fixture's own counter too, so s.clicks no longer moves from here on.
    s.button->onClick.DisconnectAll();
    Subscriptions rebound;
    rebound += s.button->onClick.Connect([&] { order.push_back(1); });
    rebound += s.button->onClick.Connect([&] { order.push_back(2); });
    in.Tap(c);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(HitTesting, DraggingAListScrollsItInsteadOfClickingTheCell) {
    Engine engine;
    Node* list = engine.sceneRoot()->CreateUIChild("list");
    list->SetSizeDelta({300, 600});
    auto* scroll = list->AddComponent<ScrollList>();
    scroll->cellSize = {300, 100};
    // Without inertia the list stays where the finger left it, so the offset can be checked
    // exactly.
    scroll->inertia = false;
    int clicks = 0;
    Subscriptions cellClicks;
    // The list builds its cells through this factory, so each cell's click connection is kept in
    // cellClicks, outside the lambda, to last beyond the call.
    scroll->cellFactory = [&clicks, &cellClicks] {
        auto cell = std::make_unique<Node>("cell");
        cell->MakeUI();
        cell->AddComponent<Image>();
        cellClicks += cell->AddComponent<Button>()->onClick.Connect([&clicks] { ++clicks; });
        return cell;
    };
    scroll->SetCount(30);
    Input& in = engine.input();
    Vec2 at = scroll->CellAt(3)->ScreenCentre();
    in.PointerDown(at);
    // Moves up in two steps, 40 and then 150 points from the press. The final offset is the full
    // 150, so nothing is lost to the stretch before the drag was recognised.
    in.PointerMove(at - Vec2{0, 40});
    in.PointerMove(at - Vec2{0, 150});
    in.PointerUp(at - Vec2{0, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll->offset(), 150.0f, 1e-3);
    // A plain tap afterwards still clicks, so the finished drag leaves nothing behind that
    // swallows it.
    in.Tap(scroll->CellAt(5)->ScreenCentre());
    EXPECT_EQ(clicks, 1);
    // Cells scrolled out of the viewport are clipped away from hits.
    EXPECT_EQ(in.Raycast(list->ScreenCentre() - Vec2{0, 320}), nullptr);
}

TEST(HitTesting, BackKeyReachesActiveOwnersAndTypingEndsInTheField) {
    Screenful s;
    Input& in = s.engine.input();
    std::vector<std::string> got;
    Node* popup = s.canvas->CreateUIChild("popup");
    in.AddBackHandler(s.canvas, [&] { got.push_back("menu"); });
    in.AddBackHandler(popup, [&] { got.push_back("popup"); });
    // The popup's handler stays registered but its owner is inactive, so the back press goes to
    // the menu's instead.
    popup->SetActive(false);
    // Records what GetBackDown says in each frame. The press shows for one frame only, hence true
    // and then false.
    struct Poller : Component {
        std::vector<bool> seen;
        void Update(float) override { seen.push_back(Engine::Current()->input().GetBackDown()); }
    };
    auto* poller = s.canvas->AddComponent<Poller>();
    in.PressBack();
    s.engine.RunFrames(2);
    EXPECT_EQ(poller->seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(got, (std::vector<std::string>{"menu"}));

    Node* fieldNode = s.canvas->CreateUIChild("nameInput");
    fieldNode->SetAnchoredPosition({0, 400});
    fieldNode->AddComponent<Image>();
    auto* field = fieldNode->AddComponent<InputField>();
    // Typing "Glimmora" stops at "Glimm", and the backspace leaves "Glim".
    field->characterLimit = 5;
    field->textComponent = fieldNode->CreateUIChild("Text")->AddComponent<Text>();
    std::string ended;
    Connection edited = field->onEndEdit.Connect([&](const std::string& t) { ended = t; });
    // The tap gives the field the focus, without which the typed text would have nowhere to go.
    in.Tap(fieldNode->ScreenCentre());
    in.TextInput("Glimmora");
    in.KeyBackspace();
    EXPECT_EQ(field->text(), "Glim");
    EXPECT_EQ(field->textComponent->text(), "Glim");
    in.KeyReturn();
    EXPECT_EQ(ended, "Glim");
    field->SubmitText("Zoë Ann");  // the limit counts characters, not bytes
    // Five characters but six bytes, as ë takes two in UTF-8; a cut at five bytes would lose the
    // A.
    EXPECT_EQ(ended, "Zoë A");
}

TEST(HitTesting, TheWheelScrollsTheListUnderThePointerALineANotch) {
    Screenful s;
    Node* list = s.canvas->CreateUIChild("list");
    list->SetAnchoredPosition({0, 300});
    list->SetSizeDelta({300, 400});
    list->AddComponent<Image>();
    auto* scroll = list->AddComponent<ScrollList>();
    scroll->cellSize = {300, 100};
    // A notch moves one line, the cell height plus the vertical gap: 100 + 20 = 120.
    scroll->spacing = {0, 20};
    scroll->cellFactory = [] {
        auto cell = std::make_unique<Node>("cell");
        cell->MakeUI();
        cell->AddComponent<Image>();
        cell->AddComponent<Button>();
        return cell;
    };
    scroll->SetCount(30);
    Input& in = s.engine.input();
    // A fixed screen point, taken before any scrolling. Each offset below is a whole number of
    // lines, so some cell is always under it.
    const Vec2 overCell = scroll->CellAt(1)->ScreenCentre();
    struct Step {
        const char* what;
        Vec2 at;
        float notches;
        float offset;  // afterwards
    };
    // Each step starts from the offset the one before left: 0 to 240, back to 120, then 120 - 600
    // is held at 0.
    const Step steps[] = {
        {"down two notches over a cell: two lines", overCell, -2.0f, 240.0f},
        {"up one", overCell, 1.0f, 120.0f},
        {"up past the start stops there", overCell, 5.0f, 0.0f},
        {"over the button beside the list: nothing", s.btn->ScreenCentre(), -1.0f, 0.0f},
    };
    for (const Step& step : steps) {
        in.Wheel(step.at, step.notches);
        EXPECT_NEAR(scroll->offset(), step.offset, 1e-3) << step.what;
    }
    in.SetTouchBlocked(true);
    // Scrolls down, because at offset 0 an upward notch would change nothing even if it got
    // through.
    in.Wheel(overCell, -1.0f);
    EXPECT_NEAR(scroll->offset(), 0.0f, 1e-3) << "blocked like a touch";
    // Lifted again so that the next check depends on draggable alone.
    in.SetTouchBlocked(false);
    scroll->draggable = false;
    in.Wheel(overCell, -1.0f);
    EXPECT_NEAR(scroll->offset(), 0.0f, 1e-3) << "a list the player may not move";
}

TEST(HitTesting, EnterTapsTheMainButtonOfTheOpenPopupOnly) {
    Screenful s;
    s.button->mainButton = true;
    Input& in = s.engine.input();
    // No field is being edited, so Return acts as a tap on the main button.
    in.KeyReturn();
    EXPECT_EQ(s.clicks, 1) << "nothing open: the screen's own main button";

    // A popup over the screen: its backdrop covers the screen's button.
    Node* popup = s.Cover("popup", {750, 1334});
    Node* ok = popup->CreateUIChild("okButton");
    ok->SetAnchoredPosition({0, -300});
    ok->SetSizeDelta({200, 80});
    ok->AddComponent<Image>();
    auto* okButton = ok->AddComponent<Button>();
    int oks = 0;
    Connection okClicked = okButton->onClick.Connect([&oks] { ++oks; });
    // A second, ordinary button, so the popup does have something to press when Enter is refused.
    Node* other = popup->CreateUIChild("closeButton");
    other->SetAnchoredPosition({300, 600});
    other->SetSizeDelta({60, 60});
    other->AddComponent<Image>();
    other->AddComponent<Button>();
    in.KeyReturn();
    EXPECT_EQ(oks, 0) << "a popup without a main button takes no Enter";
    EXPECT_EQ(s.clicks, 1) << "nor does the covered screen";
    okButton->mainButton = true;
    in.KeyReturn();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(s.clicks, 1);
    // Enter is not passed on to the screen below either: s.clicks goes from 1 to 2 only after the
    // popup closes.
    okButton->interactable = false;
    in.KeyReturn();
    EXPECT_EQ(oks, 1) << "a switched-off main button";
    popup->SetActive(false);
    in.KeyReturn();
    EXPECT_EQ(s.clicks, 2) << "closed: the screen's again";
}

}  // namespace
}  // namespace eng
