/*
 * Opens and closes a panel by queuing tweens on two nodes: the panel carries the backdrop fade and
 * the final deactivation, the content carries the scaling. Both entry points first kill the
 * panel's tweens, so a close and an open don't run against each other. A component on the panel
 * keeps the backdrop's resting alpha between calls, because the fades overwrite the image's own
 * value.
 */
#include "engine/panel_animation.h"

#include "engine/comfort.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace eng {

// The backdrop's own alpha, remembered per panel so reopening restores it.
struct PanelBackdrop : Component {
    float alpha = 1.0f;
};

namespace {

// Null when no content is given and the panel has no children; both callers then animate the
// backdrop alone.
Node* ContentOf(Node* panel, Node* content) {
    if (content) return content;
    return panel->ChildCount() > 0 ? panel->children()[0].get() : nullptr;
}

// The first call for a panel records the image's current alpha as the resting one, so it has to
// come before anything changes that alpha. `to` is a share of it: with 0.6 at rest, 1 fades to
// 0.6.
TweenPtr BackdropFade(Node* panel, float to, float seconds) {
    Image* img = panel->GetComponent<Image>();
    // Without an image a plain delay keeps the length, so a chained step still waits its full
    // time.
    if (!img) return tween::Delay(seconds);
    auto* mem = panel->GetComponent<PanelBackdrop>();
    if (!mem) {
        mem = panel->AddComponent<PanelBackdrop>();
        mem->alpha = img->color.a;
    }
    float target = to * mem->alpha;
    // Negative means not started: the starting alpha is read at the first step, not when the tween
    // is built.
    float from = -1.0f;
    return tween::Custom(seconds, [target, from](Node* n, float p) mutable {
        auto* im = n->GetComponent<Image>();
        if (!im) return;
        if (from < 0.0f) from = im->color.a;
        im->color.a = from + (target - from) * p;
    });
}

}  // namespace

void ShowPanel(Node* panel, Node* content, std::function<void()> onShown) {
    if (!panel || panel->destroyed()) return;
    // Also drops a close still under way, whose deactivation and onClosed then don't run.
    panel->KillTweens();
    panel->SetActive(true);
    Node* c = ContentOf(panel, content);
    if (Image* img = panel->GetComponent<Image>()) {
        // The returned tween is discarded; the call matters for the component it creates.
        // Otherwise the fade below would record 0 as the resting alpha.
        BackdropFade(panel, 1.0f, 0.0f);  // remember the resting alpha before clearing it
        img->color.a = 0.0f;
    }
    panel->RunTween(BackdropFade(panel, 1.0f, kPanelOpenSeconds));
    if (c && Comfort::reducedMotion()) {
        // Shown at its size at once; whatever waits for it still waits the whole opening.
        c->KillTweens();
        c->SetScale(1.0f);
        c->RunTween(tween::Chain(tween::Delay(kPanelOpenSeconds), tween::Call(std::move(onShown))));
    } else if (c) {
        c->KillTweens();
        c->SetScale(0.0f);
        c->RunTween(tween::ScaleTo(1.0f, kPanelOpenSeconds)
                        .WithEase(Ease::OutBack)
                        .OnDone(std::move(onShown)));
    } else if (onShown) {
        panel->RunTween(
            tween::Chain(tween::Delay(kPanelOpenSeconds), tween::Call(std::move(onShown))));
    }
}

void ClosePanel(Node* panel, std::function<void()> onClosed, Node* content) {
    if (!panel || panel->destroyed()) return;
    Node* c = ContentOf(panel, content);
    panel->KillTweens();
    if (c && !Comfort::reducedMotion()) {
        c->KillTweens();
        c->RunTween(tween::ScaleTo(0.0f, kPanelCloseSeconds).WithEase(Ease::SmoothStep));
    }
    // The content may be destroyed during the fade, so it is held weakly. The panel can be
    // captured raw because it owns the tween.
    NodeRef contentRef = c ? c->Ref() : NodeRef();
    panel->RunTween(tween::Chain(BackdropFade(panel, 0.0f, kPanelCloseSeconds),
                                 tween::Call([panel, contentRef, onClosed] {
                                     panel->SetActive(false);
                                     // Ready for the next open.
                                     if (Node* cn = contentRef.get()) {
                                         // A shrink with a step left would overwrite the scale set
                                         // next.
                                         cn->KillTweens();
                                         cn->SetScale(1.0f);
                                     }
                                     if (auto* mem = panel->GetComponent<PanelBackdrop>())
                                         if (auto* img = panel->GetComponent<Image>())
                                             img->color.a = mem->alpha;
                                     // Runs last, so the callback finds the panel already inactive
                                     // and reset.
                                     if (onClosed) onClosed();
                                 })));
}

}  // namespace eng
