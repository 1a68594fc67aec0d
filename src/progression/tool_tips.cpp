/*
 * Pops a bubble in and shrinks it away when the input's press counter moves on from the value
 * stored at opening. `isClosing` blocks both reopening and a second close until the shrink ends.
 */
#include "progression/tool_tips.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace glim {

void ToolTips::Init() {
    if (isClosing) return;
    node()->SetActive(true);
    // Stops a pop-in still running, so two scale tweens never compete when Init is called again.
    node()->KillTweens();
    node()->SetScale(0.0f);
    node()->RunTween(eng::tween::ScaleTo(scale, 0.25f).WithEase(eng::Ease::OutBack));
    // The press that opened it is counted already; the next one closes it.
    auto* engine = eng::Engine::Current();
    pressesAtOpen_ = engine != nullptr ? engine->input().presses() : 0;
}

void ToolTips::Update(float) {
    auto* engine = eng::Engine::Current();
    if (engine == nullptr || isClosing) return;
    if (engine->input().presses() != pressesAtOpen_) Close();
}

void ToolTips::Close() {
    isClosing = true;
    eng::Node* bubble = node();
    bubble->RunTween(eng::tween::ScaleTo(0.0f, 0.25f).OnDone([this, bubble] {
        bubble->SetActive(false);
        isClosing = false;
    }));
}

}  // namespace glim
