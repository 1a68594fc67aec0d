#pragma once
// The script host over the real engine: frames of 1/60 s on a virtual clock, input through the
// engine's pointer, drawing into the headless output.
#include <functional>

#include "engine/headless/script_host.h"

namespace plat {
class VirtualClock;
}

namespace eng {

class Engine;
class SceneRenderer;

class EngineScriptHost : public ScriptHost {
  public:
    // `clock` (optional) is advanced with every frame; `prefs` may be null.
    EngineScriptHost(Engine& engine, SceneRenderer& renderer, plat::VirtualClock* clock,
                     plat::Preferences* prefs)
        : engine_(engine), renderer_(renderer), clock_(clock), prefs_(prefs) {}

    // Runs before every frame (the app polls its platform services here).
    std::function<void()> beforeFrame;
    // Frames are drawn only when a shot needs them (nothing else can see them), so scripts run
    // as fast as the game logic allows; set to draw every frame instead.
    bool drawEveryFrame = false;

    void StepFrame() override;
    std::vector<Node*> SearchRoots() override;
    void PointerDown(Vec2 screen) override;
    void PointerMove(Vec2 screen) override;
    void PointerUp(Vec2 screen) override;
    void Back() override;
    void Enter() override;
    void Wheel(Vec2 screen, float notches) override;
    std::string TapProblem(Node* node) override;
    bool TypeText(Node* node, const std::string& text) override;
    bool ReadText(Node* node, std::string& text) override;
    bool SaveShot(const std::string& path) override;
    plat::Preferences* Preferences() override { return prefs_; }
    bool QuitRequested() override;

  private:
    Engine& engine_;
    SceneRenderer& renderer_;
    plat::VirtualClock* clock_;
    plat::Preferences* prefs_;
};

}  // namespace eng
