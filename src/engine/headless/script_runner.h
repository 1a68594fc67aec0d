#pragma once
// Runs a headless script line by line against a ScriptHost, as fast as the machine allows at
// 60 frames per second of game time.
//
//   wait SECONDS · frames N · tap NODE · back · type NODE TEXT · drag NODE DX DY ·
//   shot FILE.png · dump [NODE] · expect-active NODE · expect-inactive NODE ·
//   expect-text NODE TEXT · expect-pref KEY VALUE · pref KEY · quit
//
// Any failure (an expectation not met, a tap that cannot land, an unknown command) prints the
// line number, the command and what was found to the error stream and ends the run with 1.
#include <iosfwd>
#include <string>

#include "engine/headless/script_command.h"

namespace eng {

class Node;
class ScriptHost;

class ScriptRunner {
  public:
    static constexpr int kFramesPerSecond = 60;

    ScriptRunner(ScriptHost& host, std::ostream& out, std::ostream& err)
        : host_(host), out_(out), err_(err) {}

    // Runs every command of `script`; 0 when all passed (or `quit` was reached), 1 otherwise.
    int Run(std::istream& script);
    // Frames run so far.
    long long frames() const { return frames_; }

  private:
    // Runs one command; false after reporting a failure.
    bool Execute(const ScriptCommand& cmd);
    bool Fail(const ScriptCommand& cmd, const std::string& found);
    Node* Find(const ScriptCommand& cmd, const std::string& path);
    bool Tap(const ScriptCommand& cmd, Node* node);
    bool Drag(const ScriptCommand& cmd, Node* node, float dx, float dy);
    void Dump(Node* node, int depth);
    void Frames(long long count);
    // A stored preference as text ("" and false when the key is absent).
    bool PrefText(const std::string& key, std::string& text);

    ScriptHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    long long frames_ = 0;
    bool quit_ = false;
};

}  // namespace eng
