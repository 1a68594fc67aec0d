#include "match/hand_tut_anim.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace glim {

void HandTUTAnim::OnEnable() {
    if (hand != nullptr) node()->StartSequence(Loop());
}

eng::Sequence HandTUTAnim::Loop() {
    // Jump to the start, settle there, travel to the destination, rest, again.
    while (hand != nullptr) {
        hand->KillTweens();
        hand->SetAnchoredPosition(startPosition);
        hand->RunTween(eng::tween::AnchorMoveTo(startPosition, 0.3f));
        co_await eng::Wait(0.3);
        hand->RunTween(eng::tween::AnchorMoveTo(destination, 1.0f));
        co_await eng::Wait(1.0);
        co_await eng::Wait(0.3);
    }
}

bool PointHandAt(eng::Node* hand, const eng::Node* target, eng::Vec2 offset) {
    if (hand == nullptr) return false;
    bool visible = target != nullptr && target->activeInHierarchy();
    if (visible) {
        eng::Engine* engine = eng::Engine::Current();
        visible = engine == nullptr || engine->input().Probe(target).ok;
    }
    if (visible) {
        // The centre of a widget's rect, wherever its pivot is (list cells pivot at a corner).
        const eng::Vec2 at = target->IsUI()
                                 ? target->CanvasTransform().Apply(target->LocalRect().Centre())
                                 : target->CanvasPosition();
        hand->SetCanvasPosition({at.x + offset.x, at.y + offset.y});
    }
    if (hand->activeSelf() != visible) hand->SetActive(visible);
    return visible;
}

}  // namespace glim
