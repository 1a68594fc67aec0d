#pragma once
// The frame loop: time, fixed ticks, updates of every node in the active scene and the
// persistent root, deferred destruction and scene switches. One engine exists at a time.
//
//   eng::Engine engine;
//   engine.scenes().Register("MainMenu", 1, [] { return eng::LoadLayout("screens/main_menu.json");
//   }); engine.scenes().LoadScene("MainMenu"); while (running) { engine.Frame(dt);
//   renderer.Draw(engine); }
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/scene_manager.h"

namespace eng {

class Node;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine alive now (nullptr when none).
    static Engine* Current();

    // One frame of `realDt` seconds: time advances (scaled for game time), due fixed ticks run
    // (FixedUpdate), then Update with sequences, timers and tweens, then destruction and
    // scene loads queued during the frame.
    void Frame(double realDt);
    // Convenience for tests and the headless runner.
    void RunFrames(int frames, double dt = 1.0 / 60.0);
    void RunFor(double seconds, double dt = 1.0 / 60.0);
    bool inFrame() const { return inFrame_; }
    // The game asks to quit; the frame loop ends after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }

    // The active scene's root (an empty scene before any load).
    Node* sceneRoot() const;
    // Objects that survive scene loads.
    Node* persistentRoot() const { return persistent_.get(); }
    // Walk and draw order: active scene, then persistent objects.
    std::array<Node*, 2> Roots() const { return {sceneRoot(), persistentRoot()}; }

    // A node named the way scripts name them: a bare name (first node of that name in
    // depth-first order over the scene and the persistent objects), then "/child" names or
    // "#i" for the i-th child. nullptr when not found.
    Node* Resolve(std::string_view path) const;
    // The tree below a node, one line per node, indented.
    static std::string Dump(const Node* from);

    // Engine side.
    void QueueDestroy(Node* node);
    void FlushDestroyed();

  private:
    void Walk(Node* node, float dt, float unscaledDt);
    void WalkFixed(Node* node, float dt);

    std::unique_ptr<Node> persistent_;
    Input input_;
    SceneManager scenes_;
    std::vector<NodeRef> doomed_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace eng
