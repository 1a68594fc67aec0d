/*
 * Lets a script play the engine: StepFrame moves the game on by one frame, pointer and key calls
 * go straight to the engine's input, and the remaining calls read or set what nodes show and save
 * pictures. The engine, renderer and clock are borrowed, so they must outlive the host.
 */
#include "engine/headless/engine_script_host.h"

#include "engine/engine.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/render/scene_renderer.h"
#include "engine/text.h"
#include "platform/clock.h"

namespace eng {

void EngineScriptHost::StepFrame() {
    constexpr double kFrame = 1.0 / 60.0;
    // The clock moves first, so whatever reads it in beforeFrame or in the engine's frame gets the
    // new time.
    if (clock_) clock_->Advance(kFrame);
    if (beforeFrame) beforeFrame();
    engine_.Frame(kFrame);
    if (drawEveryFrame) {
        const auto roots = engine_.Roots();
        renderer_.Render(roots);
    }
}

bool EngineScriptHost::QuitRequested() {
    return engine_.quitRequested();
}

std::vector<Node*> EngineScriptHost::SearchRoots() {
    const auto roots = engine_.Roots();
    return {roots.begin(), roots.end()};
}

void EngineScriptHost::PointerDown(Vec2 screen) {
    engine_.input().PointerDown(screen);
}
void EngineScriptHost::PointerMove(Vec2 screen) {
    engine_.input().PointerMove(screen);
}
void EngineScriptHost::PointerUp(Vec2 screen) {
    engine_.input().PointerUp(screen);
}
void EngineScriptHost::Back() {
    engine_.input().PressBack();
}

void EngineScriptHost::Enter() {
    engine_.input().KeyReturn();
}

void EngineScriptHost::Wheel(Vec2 screen, float notches) {
    engine_.input().Wheel(screen, notches);
}

std::string EngineScriptHost::TapProblem(Node* node) {
    const HitProbe probe = engine_.input().Probe(node);
    if (probe.ok) return {};
    // An empty string means the tap would land, so a failed probe without a reason still has to
    // return some text.
    return probe.reason.empty() ? "unreachable" : probe.reason;
}

bool EngineScriptHost::TypeText(Node* node, const std::string& text) {
    auto* field = node->GetComponent<InputField>();
    if (!field) return false;
    field->SubmitText(text);
    return true;
}

bool EngineScriptHost::ReadText(Node* node, std::string& text) {
    // The input field is asked first, so a node with both components reports the field's text.
    if (auto* field = node->GetComponent<InputField>()) {
        text = field->text();
        return true;
    }
    if (auto* label = node->GetComponent<Text>()) {
        text = label->text();
        return true;
    }
    return false;
}

bool EngineScriptHost::SaveShot(const std::string& path) {
    // The scene as it stands after the last frame.
    const auto roots = engine_.Roots();
    // With drawEveryFrame off StepFrame draws nothing, so the picture has to be rendered before it
    // is saved.
    renderer_.Render(roots);
    return renderer_.output().SavePng(path);
}

}  // namespace eng
