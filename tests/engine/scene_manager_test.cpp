/*
 * Drives scene loads through a whole engine, running frames by hand so that the state can be read
 * before and after a switch. A shared fixture registers three scenes, counts how often their trees
 * are built and records the change events as strings. A load is only a request until a frame runs,
 * so a test must advance the engine before it reads the active scene. The remaining tests look up
 * nodes by path over the scene and persistent trees and check the text that describes a node.
 */
#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/probe_component.h"
#include "engine/sequence.h"
#include "engine/text.h"

// A game's component, in a namespace the engine has never heard of.
namespace shop {
// Its nested template has a type name with a namespace, an outer class and a template argument.
// The description must drop the qualifiers in front, giving Slot<eng::Vec2>, but keep the one
// inside the angle brackets.
struct StorePopup : eng::Component {
    template <typename T>
    struct Slot : eng::Component {};
};
}  // namespace shop

namespace eng {
namespace {

struct Scenes {
    Engine engine;
    std::vector<std::string> changes;
    int builds = 0;
    // Members are destroyed in reverse order, so this connection ends before the vector its
    // listener writes to, and before the engine.
    Connection sceneChanged;
    Scenes() {
        for (auto [name, index] : {std::pair{"Loading", 0}, {"MainMenu", 1}, {"GamePlay", 2}}) {
            // The builder runs after this loop has ended, so it captures its own copy of the name.
            std::string n = name;
            engine.scenes().Register(n, index, [this, n] {
                ++builds;
                auto root = std::make_unique<Node>(n);
                root->CreateChild(n + "Controller")->AddComponent<test::Probe>();
                return root;
            });
        }
        sceneChanged = engine.scenes().activeSceneChanged.Connect(
            [this](const std::string& from, const std::string& to) {
                changes.push_back(from + ">" + to);
            });
    }
};

TEST(Scenes, LoadsSwitchAtFrameEndAndKeepPersistentObjects) {
    Scenes s;
    SceneManager& sm = s.engine.scenes();
    sm.LoadScene(0);
    EXPECT_EQ(sm.activeSceneName(), "");  // not before the frame ends
    s.engine.Frame(1.0 / 60);
    EXPECT_EQ(sm.activeSceneName(), "Loading");
    EXPECT_EQ(sm.activeSceneIndex(), 0);

    // The node starts inside the scene, so only DontDestroyOnLoad can explain that it outlives the
    // switch.
    Node* manager = sm.activeRoot()->CreateChild("GameManager");
    manager->DontDestroyOnLoad();
    int ticks = 0;
    manager->Every(1.0, [&] { ++ticks; });
    Node* doomed = sm.activeRoot()->Find("LoadingController");
    auto* probe = doomed->GetComponent<test::Probe>();
    std::vector<std::string> events;
    // The log is attached once the probe is already live, so it records just the two events of its
    // end, in order.
    probe->log = &events;

    sm.LoadScene("MainMenu");
    s.engine.RunFor(2.0);
    EXPECT_EQ(sm.activeSceneName(), "MainMenu");
    EXPECT_EQ(events, (std::vector<std::string>{"disable", "destroy"}));
    EXPECT_EQ(s.engine.Resolve("GameManager"), manager);
    // A timer restarted by the switch at the end of the first frame would fire at about 1.017 and
    // 2.017 seconds, giving one tick instead of two.
    EXPECT_EQ(ticks, 2);  // its timer kept its cadence across the load
    EXPECT_EQ(s.changes, (std::vector<std::string>{">Loading", "Loading>MainMenu"}));

    sm.LoadScene("Nowhere");  // unknown: logged, nothing changes
    s.engine.Frame(1.0 / 60);
    EXPECT_EQ(sm.activeSceneName(), "MainMenu");
}

// The shared pointer is held by value in the coroutine and so survives its waits. The two raw
// pointers must outlive the sequence, which reads the flag again on each turn of the loop.
Sequence LoadWhenAllowed(std::shared_ptr<AsyncLoad> op, std::vector<float>* progress,
                         const bool* allow) {
    while (!op->isDone()) {
        progress->push_back(op->progress());
        if (*allow) op->allowSceneActivation = true;
        co_await WaitFrames(1);
    }
    progress->push_back(op->progress());
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Scenes s;
    SceneManager& sm = s.engine.scenes();
    auto op = sm.LoadSceneAsync("GamePlay");
    // This must be set before a frame runs, or the load could activate before the test sees it
    // held.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    bool allow = false;
    Node* runner = s.engine.persistentRoot()->CreateChild("Transistion");
    runner->StartSequence(LoadWhenAllowed(op, &progress, &allow));
    s.engine.RunFrames(5);
    EXPECT_EQ(sm.activeSceneName(), "");
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // The tree is already built while the load is held. The same count after activation shows that
    // the built tree is used and not made again.
    EXPECT_EQ(s.builds, 1);
    allow = true;
    // Leaves time for the sequence to see the flag, for the load to activate and for the loop to
    // end and record the final 1.0.
    s.engine.RunFrames(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(sm.activeSceneName(), "GamePlay");
    EXPECT_NE(s.engine.Resolve("GamePlayController"), nullptr);
    EXPECT_EQ(s.builds, 1);
    EXPECT_FLOAT_EQ(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST(Scenes, ScriptNodeNamesResolveOverSceneAndPersistentObjects) {
    Scenes s;
    s.engine.scenes().LoadScene("MainMenu");
    s.engine.Frame(1.0 / 60);
    Node* root = s.engine.sceneRoot();
    Node* popup = root->CreateChild("popupResult");
    popup->CreateChild("title");
    Node* close = popup->CreateChild("btnClose");
    close->CreateChild("icon");
    Node* overlay = s.engine.persistentRoot()->CreateChild("Transistion");
    root->CreateChild("second")->CreateChild("btnClose");  // later in depth-first order

    struct Case {
        const char* path;
        Node* expected;
    };
    // A "#n" suffix picks a child by its index from zero: popupResult holds title at 0 and
    // btnClose at 1, so "popupResult#1/icon" goes through btnClose. An index out of range, not a
    // number or too long for an integer gives null, and so does an index with no name before it.
    const Case cases[] = {
        {"popupResult", popup},
        {"btnClose", close},
        {"popupResult/btnClose", close},
        {"popupResult#1", close},
        {"popupResult#1/icon", close->Child(0)},
        {"popupResult/btnClose#0", close->Child(0)},
        {"Transistion", overlay},
        {"popupResult#7", nullptr},
        {"popupResult/none", nullptr},
        {"missing", nullptr},
        {"popupResult#x", nullptr},
        {"popupResult#99999999999999999999999", nullptr},
        {"#0", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(s.engine.Resolve(c.path), c.expected) << c.path;
    // Indentation is two spaces a level below the dumped node, so the child has two and the
    // grandchild four.
    EXPECT_NE(Engine::Dump(popup).find("  btnClose\n    icon\n"), std::string::npos);
}

TEST(Scenes, DumpDescribesEachComponentByItsOwnName) {
    Node popup("popup");
    popup.AddComponent<shop::StorePopup>();
    popup.AddComponent<shop::StorePopup::Slot<eng::Vec2>>();
    popup.AddComponent<Text>()->SetText("Buy");
    popup.AddComponent<Button>()->interactable = false;
    popup.AddComponent<Button>();
    popup.AddComponent<InputField>()->SetText("Ann");
    popup.SetActive(false);
    EXPECT_EQ(popup.Describe(),
              "popup [inactive] (StorePopup, Slot<eng::Vec2>, Text \"Buy\", Button off, Button, "
              "InputField \"Ann\")");
}

}  // namespace
}  // namespace eng
