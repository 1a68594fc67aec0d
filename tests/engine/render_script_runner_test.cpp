// The headless script runner: what a failed line reports, how node paths resolve, how many
// frames commands take, and taps that cannot land.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/headless/engine_script_host.h"
#include "engine/headless/node_path.h"
#include "engine/headless/script_host.h"
#include "engine/headless/script_runner.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/text.h"
#include "fakes/fake_preferences.h"

namespace eng {
namespace {

// A tree and a preference store; frames and pointer calls are only counted.
class FakeHost : public ScriptHost {
  public:
    // Some names repeat so that lookup order can be told apart: `label` sits under both `ok` and
    // `cancel`, and `dup` under both roots, where the survivors' one alone has a child `mark`. The
    // three preferences are stored as three different kinds.
    FakeHost() {
        scene = std::make_unique<Node>("scene");
        Node* title = scene->CreateChild("title");
        title->AddComponent<Text>()->SetText("Hello");
        Node* panel = scene->CreateChild("panel");
        panel->CreateChild("ok")->CreateChild("label");
        panel->CreateChild("cancel")->CreateChild("label");
        panel->CreateChild("dup");
        scene->CreateChild("hidden")->SetActive(false);
        survivors = std::make_unique<Node>("persistent");
        survivors->CreateChild("dup")->CreateChild("mark");
        survivors->CreateChild("only_here");
        prefs.SetInt("WIN_COUNTED", 4);
        prefs.SetFloat("VOLUME", 0.5f);
        prefs.SetString("NAME", "Ada");
    }
    // The count goes up before the callback, so `onFrame` sees 1 on the first frame and can change
    // the tree while a script is waiting.
    void StepFrame() override {
        ++frames;
        if (onFrame) onFrame(frames);
    }
    // The order matters: the scene comes first, so its `dup` wins over the one among the
    // survivors.
    std::vector<Node*> SearchRoots() override { return {scene.get(), survivors.get()}; }
    void PointerDown(Vec2) override { ++pointer_calls; }
    void PointerMove(Vec2) override { ++pointer_calls; }
    void PointerUp(Vec2) override { ++pointer_calls; }
    void Back() override { ++backs; }
    // An empty string means the tap can land; other text is the reason it cannot.
    std::string TapProblem(Node*) override { return tap_problem; }
    // Refuses for all nodes; typing is tested through EngineScriptHost further down.
    bool TypeText(Node*, const std::string&) override { return false; }
    // Without a Text component `text` is left untouched and the result is false, which the runner
    // reports as "shows no text".
    bool ReadText(Node* node, std::string& text) override {
        auto* t = node->GetComponent<Text>();
        if (t) text = t->text();
        return t != nullptr;
    }
    bool SaveShot(const std::string&) override { return true; }
    plat::Preferences* Preferences() override { return &prefs; }

    std::unique_ptr<Node> scene, survivors;
    plat::FakePreferences prefs;
    std::string tap_problem;
    int frames = 0, pointer_calls = 0, backs = 0;
    std::function<void(int)> onFrame;
};

// `frames` is the host's running total, so it covers one script only when the host is fresh.
struct Outcome {
    int code;
    std::string out, err;
    int frames;
};

// Runs the whole script against `host` with a new runner and new output streams. Changes to the
// host's tree, preferences and counters stay, so a second call on the same host continues from
// them.
Outcome RunScript(FakeHost& host, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptRunner runner(host, out, err);
    const int code = runner.Run(in);
    return {code, out.str(), err.str(), host.frames};
}

TEST(ScriptRunner, FailedLineReportsCommandLineNumberAndWhatWasFound) {
    struct Case {
        const char* script;
        std::vector<std::string> report;  // all of these appear in the error output
    };
    const Case cases[] = {
        {"frames 1\nexpect-text title Bye\n",
         {"script line 2: expect-text title Bye", "text is \"Hello\""}},
        {"# comment\n\nexpect-active hidden",
         {"script line 3: expect-active hidden", "scene/hidden is inactive"}},
        {"expect-inactive title", {"line 1", "scene/title is active"}},
        {"expect-active panel/ok/nope", {"line 1", "no child 'nope' under scene/panel/ok"}},
        {"tap ghost", {"line 1: tap ghost", "no node named 'ghost'"}},
        {"expect-pref WIN_COUNTED 5", {"WIN_COUNTED is \"4\""}},
        {"expect-pref MISSING 1", {"MISSING is not set"}},
        {"expect-text panel Hello", {"scene/panel shows no text"}},
        {"jump title", {"unknown command 'jump'"}},
        {"wait soon", {"not a count: \"soon\""}},
        {"drag title 10", {"usage: drag NODE DX DY"}},
    };
    for (const Case& c : cases) {
        // A new host per case keeps one script's effects away from the next.
        FakeHost host;
        const Outcome o = RunScript(host, c.script);
        EXPECT_EQ(o.code, 1) << c.script;
        for (const std::string& part : c.report)
            EXPECT_NE(o.err.find(part), std::string::npos) << c.script << "\nreport was:\n"
                                                           << o.err;
    }
}

TEST(ScriptRunner, PassingScriptExitsZeroAndStopsAtQuitOrFirstFailure) {
    {
        FakeHost host;
        // VOLUME is stored as 0.5 and expected as 0.50, so the comparison cannot be on spelling
        // alone. The line after `quit` would fail if it ran, because `hidden` is inactive; exit
        // code 0 proves that it did not.
        const Outcome o =
            RunScript(host,
                      "expect-text title Hello   # trailing comment\n"
                      "expect-pref WIN_COUNTED 4\nexpect-pref VOLUME 0.50\nexpect-pref NAME Ada\n"
                      "pref NAME\npref NOPE\nexpect-inactive hidden\nquit\nexpect-active hidden\n");
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_EQ(o.err, "");
        EXPECT_NE(o.out.find("NAME = Ada"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find("NOPE = (not set)"), std::string::npos) << o.out;
    }
    {
        FakeHost host;
        // Running on past the failure would give 2 + 5 = 7 frames.
        const Outcome o = RunScript(host, "frames 2\nexpect-active hidden\nframes 5\n");
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.frames, 2) << "lines after a failure must not run";
    }
}

TEST(ScriptRunner, SetPrefStoresEachValueInItsKind) {
    FakeHost host;
    const Outcome o =
        RunScript(host,
                  "set-pref IS_TUT_DONE 1\nset-pref VOLUME 0.25\nset-pref NAME \"Ada Lin\"\n"
                  "set-pref WIN_COUNTED -3\nexpect-pref WIN_COUNTED -3\n");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(host.prefs.GetInt("IS_TUT_DONE"), 1);
    EXPECT_FLOAT_EQ(host.prefs.GetFloat("VOLUME"), 0.25f);
    EXPECT_EQ(host.prefs.GetString("NAME"), "Ada Lin");
    host.prefs.fail_writes = true;
    // The `quit` after the refused write must not turn the failure into exit code 0.
    const Outcome refused = RunScript(host, "set-pref NAME Bo\nquit\n");
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("the preference store refused NAME"), std::string::npos)
        << refused.err;
    // A missing value is an error, not a request to store an empty string.
    EXPECT_EQ(RunScript(host, "set-pref NAME").code, 1);
}

TEST(ScriptRunner, CommandsTakeTheirFrames) {
    struct Case {
        const char* script;
        int frames;
    };
    // Waiting runs at 60 frames a second: 1.5 seconds take 90 frames, and 0.01, which is 0.6 of a
    // frame, still takes 1, while 0 takes none. Tap, drag and back use frames of their own, so
    // changing their steps changes these numbers.
    const Case cases[] = {
        {"wait 1.5", 90}, {"wait 0", 0},    {"wait 0.01", 1},          {"frames 7", 7},
        {"back", 1},      {"tap title", 2}, {"drag title 0 -300", 12},
    };
    for (const Case& c : cases) {
        FakeHost host;
        const Outcome o = RunScript(host, c.script);
        EXPECT_EQ(o.code, 0) << c.script << ": " << o.err;
        EXPECT_EQ(o.frames, c.frames) << c.script;
    }
}

// A server's answer arrives some frames later: the wait ends on the frame it shows, or fails
// with what was shown when the real-time limit passes.
TEST(ScriptRunner, WaitsForATextOrANodeUntilItShows) {
    FakeHost host;
    // The callback stands in for the late answer: the text changes on frame 5 and the node appears
    // on frame 9.
    host.onFrame = [&host](int frame) {
        if (frame == 5) host.scene->Find("title")->GetComponent<Text>()->SetText("Success");
        if (frame == 9) host.scene->Find("hidden")->SetActive(true);
    };
    Outcome o =
        RunScript(host, "wait-text title Success\nwait-active hidden 5\nexpect-text title Success");
    EXPECT_EQ(o.code, 0) << o.err;
    // The first wait ends on frame 5, the second uses 4 more, and `expect-text` takes none.
    // Noticing a change one frame late would make this 10.
    EXPECT_EQ(o.frames, 9);

    FakeHost slow;
    // The limit is 0.05 seconds of real time, so the number of frames that fit depends on the
    // machine, and the test asks only for more than zero.
    o = RunScript(slow, "wait-text title Done 0.05");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("text is \"Hello\""), std::string::npos) << o.err;
    EXPECT_GT(o.frames, 0);
    // Leaving out the text is a usage error, not a wait for an empty text.
    o = RunScript(slow, "wait-text title");
    EXPECT_NE(o.err.find("usage: wait-text NODE TEXT [SECONDS]"), std::string::npos) << o.err;
}

TEST(ScriptRunner, TapThatCannotLandNamesTheReason) {
    FakeHost host;
    host.tap_problem = "covered by scene/panel";
    Outcome o = RunScript(host, "tap title");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("scene/title cannot be tapped: covered by scene/panel"), std::string::npos)
        << o.err;
    // The host is asked about the tap before the pointer goes down, so a refused tap leaves no
    // half-finished press behind.
    EXPECT_EQ(host.pointer_calls, 0) << "no press may reach the game";

    FakeHost inactive;
    // `tap_problem` is empty on this host, so the runner itself must notice that the node is
    // inactive.
    o = RunScript(inactive, "tap hidden");
    EXPECT_NE(o.err.find("scene/hidden is not active"), std::string::npos) << o.err;
}

// tap-if taps only what a tap would reach, and goes on either way.
TEST(ScriptRunner, TapIfTapsWhatIsThereAndPassesOverTheRest) {
    struct Case {
        const char* script;
        const char* problem;
        int presses;
    };
    // The last two cases have no problem reported by the host: an inactive node and an unknown
    // name are both passed over, although a plain `tap` fails on them.
    const Case cases[] = {{"tap-if title", "", 1},
                          {"tap-if title", "covered by scene/panel", 0},
                          {"tap-if hidden", "", 0},
                          {"tap-if ghost", "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " / " + c.problem);
        FakeHost host;
        host.tap_problem = c.problem;
        // Code 0 is needed in all cases, since a skipped tap is not a failure.
        Outcome o = RunScript(host, std::string(c.script) + "\nquit");
        EXPECT_EQ(o.code, 0) << o.err;
        // One tap is a pointer down and a pointer up, which the host counts as 2 calls.
        EXPECT_EQ(host.pointer_calls, c.presses * 2);
    }
}

TEST(NodePath, ResolvesNamesChildrenAndPositions) {
    FakeHost host;
    // These are plain pointers into the host's trees, valid while `host` lives.
    const auto roots = host.SearchRoots();
    struct Case {
        const char* path;
        const char* found;  // Path() of the node, or nullptr
        const char* error;  // part of the error when not found
    };
    // Positions count from 0, so under `panel` #0 is `ok`, #1 is `cancel` and #2 is `dup`; #3 is
    // out of range. `panel#1` and `panel/#1` mean the same. `dup/mark` fails even though the
    // survivors' `dup` has that child: the first part settles on one node, and the search does not
    // go back to try another.
    const Case cases[] = {
        {"title", "scene/title", nullptr},
        {"panel/ok", "scene/panel/ok", nullptr},
        {"panel#1", "scene/panel/cancel", nullptr},
        {"panel/#1/label", "scene/panel/cancel/label", nullptr},
        {"panel#0#0", "scene/panel/ok/label", nullptr},
        {"label", "scene/panel/ok/label", nullptr},      // first in depth-first order
        {"dup", "scene/panel/dup", nullptr},             // the active scene before survivors
        {"only_here", "persistent/only_here", nullptr},  // survivors are searched too
        {"hidden", "scene/hidden", nullptr},             // inactive nodes are still found
        {"panel#3", nullptr, "has 3 children, no child #3"},
        {"panel#x", nullptr, "bad child position '#x'"},
        {"dup/mark", nullptr, "no child 'mark' under scene/panel/dup"},
        {"#1", nullptr, "no node name"},
        {"nobody/ok", nullptr, "no node named 'nobody'"},
    };
    for (const Case& c : cases) {
        const NodePath::Result r = NodePath::Resolve(c.path, roots);
        if (c.found) {
            ASSERT_NE(r.node, nullptr) << c.path << ": " << r.error;
            EXPECT_EQ(r.node->Path(), c.found) << c.path;
        } else {
            EXPECT_EQ(r.node, nullptr) << c.path;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.path << ": " << r.error;
        }
    }
}

TEST(ScriptCommand, SplitsWordsQuotedTextAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;  // verb then args; empty: no command
    };
    // A # begins a comment at the start of a line or after a space, but belongs to the word in
    // `list#2` and inside quotes. For `type` and `expect-text` the rest of the line is one last
    // argument, so "Ada Lovelace" stays whole and a missing text becomes an empty one, whereas
    // `drag` splits at its spaces.
    const Case cases[] = {
        {"  # only a comment", {}},
        {"tap list#2   # the third", {"tap", "list#2"}},
        {"type nameField Ada Lovelace", {"type", "nameField", "Ada Lovelace"}},
        {"expect-text label \"  two spaces \"", {"expect-text", "label", "  two spaces "}},
        {"expect-text label \"Score #1\"", {"expect-text", "label", "Score #1"}},
        {"expect-text label", {"expect-text", "label", ""}},
        {"drag list 0 -400", {"drag", "list", "0", "-400"}},
    };
    for (const Case& c : cases) {
        const auto cmd = ScriptCommand::Parse(c.line, 1);
        // An empty list stands for a line without a command; there is then no parsed value to look
        // into, so the case ends here.
        if (c.words.empty()) {
            EXPECT_FALSE(cmd.has_value()) << c.line;
            continue;
        }
        ASSERT_TRUE(cmd.has_value()) << c.line;
        std::vector<std::string> got{cmd->verb};
        got.insert(got.end(), cmd->args.begin(), cmd->args.end());
        EXPECT_EQ(got, c.words) << c.line;
    }
}

// Through the real engine: a button under a full-screen blocker cannot be tapped, and the
// report names the blocker; once the blocker goes, the tap clicks.
TEST(EngineScriptHost, TapOnCoveredButtonNamesWhatCoversIt) {
    Engine engine;
    auto root = std::make_unique<Node>("scene");
    Node* canvas = root->CreateUIChild("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->SetAnchors({0, 0}, {1, 1});
    canvas->SetSizeDelta({0, 0});
    Node* button = canvas->CreateUIChild("startBtn");
    button->SetSizeDelta({200, 100});
    button->AddComponent<Image>();
    int clicks = 0;
    Connection clicked = button->AddComponent<Button>()->onClick.Connect([&clicks] { ++clicks; });
    Node* blocker = canvas->CreateUIChild("blocker");
    // Anchors from {0, 0} to {1, 1} with no extra size stretch the blocker over the whole canvas,
    // button included. Its half-transparent image still stops the tap.
    blocker->SetAnchors({0, 0}, {1, 1});
    blocker->SetSizeDelta({0, 0});
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    // The tree moves into the engine here and `root` is empty afterwards; `blocker` is used again
    // below and points into the tree handed over.
    engine.scenes().Activate("Test", 0, std::move(root));

    // About a tenth of the 750 x 1334 canvas each way; the scripts tap by node name, so they hold
    // no coordinates that depend on this size.
    HeadlessOutput output(75, 134);
    SceneRenderer renderer(output);
    EngineScriptHost host(engine, renderer, nullptr, nullptr);
    std::istringstream covered("tap startBtn\n");
    std::ostringstream out, err;
    EXPECT_EQ(ScriptRunner(host, out, err).Run(covered), 1);
    EXPECT_NE(err.str().find("covered by"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("blocker"), std::string::npos) << err.str();
    EXPECT_EQ(clicks, 0);

    blocker->SetActive(false);
    std::istringstream free_tap("tap startBtn\n");
    // `err` is shared by both runs; without clearing it, a failure message here would also show
    // the first run's report.
    err.str("");
    EXPECT_EQ(ScriptRunner(host, out, err).Run(free_tap), 0) << err.str();
    EXPECT_EQ(clicks, 1);
}

// `type` fills an input field the way a player would (its limit applies) and ends the edit.
TEST(EngineScriptHost, TypeFillsTheInputFieldAndEndsEditing) {
    Engine engine;
    auto root = std::make_unique<Node>("scene");
    Node* field_node = root->CreateUIChild("nameField");
    auto* field = field_node->AddComponent<InputField>();
    // The limit cuts the 11 letters of "Adalovelace" to the 5 of "Adalo".
    field->characterLimit = 5;
    std::string ended;
    Connection edited = field->onEndEdit.Connect([&ended](const std::string& t) { ended = t; });
    root->CreateUIChild("title")->AddComponent<Text>()->SetText("Profile");
    engine.scenes().Activate("Test", 0, std::move(root));

    HeadlessOutput output(75, 134);
    SceneRenderer renderer(output);
    EngineScriptHost host(engine, renderer, nullptr, nullptr);
    // `expect-text` on the field's node reads what the field holds, so the second line checks the
    // shortened text from within the script.
    std::istringstream script("type nameField Adalovelace\nexpect-text nameField Adalo\n");
    std::ostringstream out, err;
    EXPECT_EQ(ScriptRunner(host, out, err).Run(script), 0) << err.str();
    // The end-of-edit signal must carry the text after the limit was applied, not the text as the
    // script gave it.
    EXPECT_EQ(ended, "Adalo");

    // `title` exists and shows text, but it has no InputField, so the line must fail with that
    // reason and not as an unknown node.
    std::istringstream no_field("type title Ada\n");
    EXPECT_EQ(ScriptRunner(host, out, err).Run(no_field), 1);
    EXPECT_NE(err.str().find("has no input field"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace eng
