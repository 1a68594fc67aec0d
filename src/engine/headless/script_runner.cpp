/*
 * Plays a script against a host, one line at a time, and turns the outcome into an exit code. Run
 * parses each line and hands it to Execute, which checks the arguments, looks the node up afresh,
 * acts through the host and then steps frames so the game can react. A false result means failure,
 * reported through Fail, and stops the run. Progress and dumps go to one stream, failures to
 * another.
 */
#include "engine/headless/script_runner.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>

#include "engine/headless/node_path.h"
#include "engine/headless/script_host.h"
#include "engine/node.h"
#include "platform/preferences.h"

namespace eng {
namespace {

// The whole text must be a number, so "5s" is refused. from_chars also accepts "inf" and "nan",
// which the finite test turns away.
bool ParseNumber(const std::string& text, double& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Floats print without trailing noise: 0.5 not 0.500000.
std::string FloatText(float v) {
    char buf[32];
    // to_chars without a precision gives the shortest text that reads back as the same float. The
    // value must stay a float here: widened to double, 0.1f would print a long tail of digits.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

// Returns 0 when the script ends, runs "quit" or the game quits, and 1 at the first failed
// command. Lines after that point are not read.
int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(script, line)) {
        // Blank and comment lines are counted too, so a reported number matches the script as
        // written.
        ++number;
        const auto cmd = ScriptCommand::Parse(line, number);
        if (!cmd) continue;
        if (!Execute(*cmd)) return 1;
        // Asked after the command has passed, so a command that fails still gives 1 even if the
        // game quit while it ran.
        if (host_.QuitRequested()) {
            out_ << "the game quit at script line " << number << std::endl;
            return 0;
        }
    }
    return 0;
}

// Returns false every time, so a caller can report and leave in one statement.
bool ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& found) {
    err_ << "script line " << cmd.line << ": " << cmd.text << "\n  failed: " << found << std::endl;
    return false;
}

// A null result has already been reported, so callers only pass the failure on and must not call
// Fail again. Nodes are looked up for each command because the frames in between may change the
// tree.
Node* ScriptRunner::Find(const ScriptCommand& cmd, const std::string& path) {
    const NodePath::Result hit = NodePath::Resolve(path, host_.SearchRoots());
    if (!hit.node) Fail(cmd, hit.error);
    return hit.node;
}

void ScriptRunner::Frames(long long count) {
    // The quit request is checked before each frame, so a long wait ends as soon as the game asks
    // to quit.
    for (long long i = 0; i < count && !host_.QuitRequested(); ++i) host_.StepFrame();
    frames_ += count;
}

bool ScriptRunner::Execute(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    // Checks the argument count and reports the usage text itself; a false result only has to be
    // returned. It must run before a[0] or a[1] is read.
    auto want = [&](size_t min, size_t max, const char* usage) {
        if (a.size() >= min && a.size() <= max) return true;
        return Fail(cmd, std::string("usage: ") + usage);
    };
    const std::string& v = cmd.verb;

    if (v == "wait" || v == "frames") {
        if (!want(1, 1, v == "wait" ? "wait SECONDS" : "frames N")) return false;
        double n = 0;
        // The upper bound also keeps the later cast to a whole frame count well within range.
        if (!ParseNumber(a[0], n) || n < 0 || n > 1e7)
            return Fail(cmd, "not a count: " + Quote(a[0]));
        // Only "frames" needs a whole number. For "wait" a part of a frame rounds up: 0.01 s is
        // 0.6 of a frame and runs one, while 0 runs none.
        if (v == "frames" && n != std::floor(n)) return Fail(cmd, "not a whole number: " + a[0]);
        // A tiny slack so "wait 1.5" is 90 frames, not 91 from rounding.
        Frames(v == "wait" ? static_cast<long long>(std::ceil(n * kFramesPerSecond - 1e-6))
                           : static_cast<long long>(n));
        return true;
    }
    if (v == "tap") {
        if (!want(1, 1, "tap NODE")) return false;
        Node* node = Find(cmd, a[0]);
        return node && Tap(cmd, node);
    }
    if (v == "tap-if") {
        // A long scripted session dismisses whichever popups its random turns bring.
        if (!want(1, 1, "tap-if NODE")) return false;
        // Resolved directly and not through Find, which would report a missing node as a failure;
        // here a missing node is a normal case.
        Node* node = NodePath::Resolve(a[0], host_.SearchRoots()).node;
        // These are the same checks Tap makes, and no frame runs in between, so its result can be
        // ignored.
        if (node && node->activeInHierarchy() && host_.TapProblem(node).empty()) Tap(cmd, node);
        return true;
    }
    if (v == "drag") {
        if (!want(3, 3, "drag NODE DX DY")) return false;
        double dx = 0, dy = 0;
        // Both distances are parsed before the node is looked up, so a malformed number is what
        // gets reported when both are wrong.
        if (!ParseNumber(a[1], dx) || !ParseNumber(a[2], dy))
            return Fail(cmd, "not a distance: " + a[1] + " " + a[2]);
        Node* node = Find(cmd, a[0]);
        return node && Drag(cmd, node, static_cast<float>(dx), static_cast<float>(dy));
    }
    if (v == "back" || v == "enter") {
        if (!want(0, 0, v == "back" ? "back" : "enter")) return false;
        if (v == "back") {
            host_.Back();
        } else {
            host_.Enter();
        }
        // Input reaches the game on the next frame, so one frame runs before the following command
        // can look at the result.
        Frames(1);
        return true;
    }
    if (v == "wheel") {
        if (!want(2, 2, "wheel NODE NOTCHES")) return false;
        double notches = 0;
        // The limit catches mistyped values; the sign is free, so the wheel can turn both ways.
        if (!ParseNumber(a[1], notches) || std::fabs(notches) > 1000)
            return Fail(cmd, "not a number of notches: " + Quote(a[1]));
        Node* node = Find(cmd, a[0]);
        if (!node) return false;
        host_.Wheel(node->ScreenCentre(), static_cast<float>(notches));
        Frames(1);
        return true;
    }
    if (v == "type") {
        if (!want(2, 2, "type NODE TEXT")) return false;
        Node* node = Find(cmd, a[0]);
        if (!node) return false;
        // Activity is tested first because TypeText can only answer that the field is missing.
        if (!node->activeInHierarchy()) return Fail(cmd, node->Path() + " is not active");
        if (!host_.TypeText(node, a[1])) return Fail(cmd, node->Path() + " has no input field");
        Frames(1);
        return true;
    }
    if (v == "shot") {
        if (!want(1, 1, "shot FILE.png")) return false;
        const std::filesystem::path path(a[0]);
        std::error_code ec;
        // The error code keeps this call from throwing. It is not read, because a folder that
        // could not be made shows up as a failed SaveShot below. A bare file name has no parent
        // and skips the step.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        if (!host_.SaveShot(a[0])) return Fail(cmd, "could not write " + a[0]);
        out_ << "shot " << a[0] << std::endl;
        return true;
    }
    if (v == "dump") {
        if (!want(0, 1, "dump [NODE]")) return false;
        if (a.empty()) {
            for (Node* root : host_.SearchRoots())
                if (root) Dump(root, 0);
        } else {
            Node* node = Find(cmd, a[0]);
            if (!node) return false;
            Dump(node, 0);
        }
        // Dump ends its lines with a plain newline, so the output is flushed once here and not at
        // every node.
        out_.flush();
        return true;
    }
    if (v == "expect-active" || v == "expect-inactive") {
        if (!want(1, 1, "expect-active NODE")) return false;
        Node* node = Find(cmd, a[0]);
        if (!node) return false;
        const bool want_active = v == "expect-active";
        if (node->activeInHierarchy() == want_active) return true;
        std::string found =
            node->Path() + (node->activeInHierarchy() ? " is active" : " is inactive");
        // A node that is switched on itself but still inactive must have a parent that is off. The
        // walk upwards names the nearest one, which saves the reader from searching a dump.
        if (!node->activeInHierarchy() && node->activeSelf()) {
            for (Node* p = node->parent(); p; p = p->parent())
                if (!p->activeSelf()) {
                    found += " (its parent " + p->Path() + " is switched off)";
                    break;
                }
        }
        return Fail(cmd, found);
    }
    if (v == "wait-text" || v == "wait-active") {
        // Answers from a server come in real time, however fast game time runs: frames pass
        // until the node shows what is awaited, for at most SECONDS of real time.
        const bool text = v == "wait-text";
        if (!want(text ? 2 : 1, text ? 3 : 2,
                  text ? "wait-text NODE TEXT [SECONDS]" : "wait-active NODE [SECONDS]"))
            return false;
        double limit = 30.0;
        // The optional limit follows the required arguments, so it is the third one for
        // "wait-text" and the second for "wait-active".
        const size_t limitArg = text ? 2 : 1;
        if (a.size() > limitArg && (!ParseNumber(a[limitArg], limit) || limit <= 0 || limit > 3600))
            return Fail(cmd, "not a number of seconds: " + Quote(a[limitArg]));
        // A steady clock does not jump when the system time is changed, so the limit stays true.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        // Overwritten on each look, so a timeout reports the latest state: node missing, inactive
        // or showing another text.
        std::string last = "not found";
        while (!host_.QuitRequested()) {
            const NodePath::Result hit = NodePath::Resolve(a[0], host_.SearchRoots());
            if (hit.node != nullptr && hit.node->activeInHierarchy()) {
                std::string shown;
                // Being active is all that "wait-active" asks for, so the text is read only for
                // "wait-text".
                if (!text) return true;
                if (host_.ReadText(hit.node, shown) && shown == a[1]) return true;
                last = "text is " + Quote(shown);
            } else {
                last = hit.node != nullptr ? hit.node->Path() + " is inactive" : hit.error;
            }
            // The deadline is checked after the look and before the next frame. A node that is
            // already right passes without a frame, and a frame that has run gets its look even if
            // the time is up by then.
            if (std::chrono::steady_clock::now() > deadline) break;
            // Nothing here slows the frames down, so the game time that passes during a wait
            // differs from run to run.
            Frames(1);
        }
        return Fail(cmd, "after " + FloatText(static_cast<float>(limit)) + " s: " + last);
    }
    if (v == "expect-text") {
        if (!want(2, 2, "expect-text NODE TEXT")) return false;
        Node* node = Find(cmd, a[0]);
        if (!node) return false;
        std::string text;
        // Looks once and does not ask whether the node is active, unlike "wait-text"; a script
        // that cares adds "expect-active".
        if (!host_.ReadText(node, text)) return Fail(cmd, node->Path() + " shows no text");
        if (text == a[1]) return true;
        return Fail(cmd, "text is " + Quote(text));
    }
    if (v == "pref" || v == "expect-pref") {
        if (v == "pref" ? !want(1, 1, "pref KEY") : !want(2, 2, "expect-pref KEY VALUE"))
            return false;
        // Has to come before PrefText, which uses the store without a null check.
        if (!host_.Preferences()) return Fail(cmd, "no preference store");
        std::string text;
        const bool present = PrefText(a[0], text);
        if (v == "pref") {
            out_ << a[0] << " = " << (present ? text : "(not set)") << std::endl;
            return true;
        }
        if (!present) return Fail(cmd, a[0] + " is not set");
        // Exact text is tried first, so strings are settled here and only a mismatch goes on to
        // the comparison by number.
        if (text == a[1]) return true;
        // Floats compare by value: "0.5" matches a stored 0.50.
        double want_num = 0, have_num = 0;
        // The tolerance grows with the wanted value: 0.000001 up to 1, and 0.001 for 1000. The
        // stored kind does not matter, so a wanted "5.0" also matches a stored int 5.
        if (ParseNumber(a[1], want_num) && ParseNumber(text, have_num) &&
            std::fabs(want_num - have_num) <= 1e-6 * std::max(1.0, std::fabs(want_num)))
            return true;
        return Fail(cmd, a[0] + " is " + Quote(text));
    }
    if (v == "set-pref") {
        // A journey starts from a player's state: a whole number is stored as an int, any
        // other number as a float, the rest as text.
        if (!want(2, 2, "set-pref KEY VALUE")) return false;
        plat::Preferences* prefs = host_.Preferences();
        if (!prefs) return Fail(cmd, "no preference store");
        double number = 0;
        const bool numeric = ParseNumber(a[1], number);
        bool stored = false;
        // "5" is stored as an int, while "5.0" and "1e3" count as floats because of how they are
        // written. 3000000000 does not fit an int and becomes a float too. The range is tested on
        // the double, since casting a value that does not fit would be undefined.
        if (numeric && a[1].find_first_of(".eE") == std::string::npos &&
            number >= static_cast<double>(INT_MIN) && number <= static_cast<double>(INT_MAX)) {
            stored = prefs->SetInt(a[0], static_cast<int>(number));
        } else if (numeric) {
            stored = prefs->SetFloat(a[0], static_cast<float>(number));
        } else {
            stored = prefs->SetString(a[0], a[1]);
        }
        return stored ? true : Fail(cmd, "the preference store refused " + a[0]);
    }
    if (v == "quit") {
        // Only sets the flag; Run sees it before reading the next line and returns 0.
        quit_ = true;
        return true;
    }
    return Fail(cmd, "unknown command '" + v + "'");
}

// Presses and releases at the centre of the node, two frames in all. TapProblem is defined for
// active nodes, so activity is tested before it is called.
bool ScriptRunner::Tap(const ScriptCommand& cmd, Node* node) {
    if (!node->activeInHierarchy()) return Fail(cmd, node->Path() + " is not active");
    const std::string problem = host_.TapProblem(node);
    if (!problem.empty()) return Fail(cmd, node->Path() + " cannot be tapped: " + problem);
    // The point is taken once and the node is not touched again, because the press may move or
    // destroy it.
    const Vec2 at = node->ScreenCentre();
    host_.PointerDown(at);
    // A frame between the two calls lets the game see the press before the release.
    Frames(1);
    host_.PointerUp(at);
    Frames(1);
    return true;
}

// Takes 12 frames: one for the press, ten for the moves and one for the release. Screen y points
// down, so a positive dy drags downwards.
bool ScriptRunner::Drag(const ScriptCommand& cmd, Node* node, float dx, float dy) {
    if (!node->activeInHierarchy()) return Fail(cmd, node->Path() + " is not active");
    // Spread over a few frames so scroll views see a velocity, as a finger would give.
    constexpr int kSteps = 10;
    const Vec2 from = node->ScreenCentre();
    host_.PointerDown(from);
    Frames(1);
    for (int i = 1; i <= kSteps; ++i) {
        // Each point is worked out from the start and not from the last point, so rounding does
        // not add up. With dx = 200 the offsets are 20, 40 and so on up to 200.
        host_.PointerMove({from.x + dx * i / kSteps, from.y + dy * i / kSteps});
        Frames(1);
    }
    // Releases at the end of the travel, so the release adds no further movement.
    host_.PointerUp({from.x + dx, from.y + dy});
    Frames(1);
    return true;
}

// Prints a node before its children, two spaces deeper per level, so the indentation shows the
// tree.
void ScriptRunner::Dump(Node* node, int depth) {
    out_ << std::string(static_cast<size_t>(depth) * 2, ' ') << node->Describe() << '\n';
    for (const auto& child : node->children()) Dump(child.get(), depth + 1);
}

// Gives the stored value as text whatever its kind, and false only when the key is absent. The
// caller must have checked that there is a store. For a stored int 5 the string read returns the
// sentinel, the int read returns 5, and the text is "5".
bool ScriptRunner::PrefText(const std::string& key, std::string& text) {
    plat::Preferences* prefs = host_.Preferences();
    if (!prefs->HasKey(key)) return false;
    // A key holds one kind; reading it as another kind gives the default, which tells them apart.
    const std::string sentinel("\x01\x02");
    std::string s = prefs->GetString(key, sentinel);
    if (s != sentinel) {
        text = s;
        return true;
    }
    const int i = prefs->GetInt(key, INT_MIN);
    // A stored INT_MIN looks the same as "not an int" here and is picked up at the end.
    if (i != INT_MIN) {
        text = std::to_string(i);
        return true;
    }
    const float f = prefs->GetFloat(key, std::nanf(""));
    // NaN works as the marker because "set-pref" cannot store one: ParseNumber refuses it.
    if (!std::isnan(f)) {
        text = FloatText(f);
        return true;
    }
    // The key exists but was neither a string nor a float nor another int, which leaves an int
    // that equals the marker itself.
    text = std::to_string(INT_MIN);
    return true;
}

}  // namespace eng
