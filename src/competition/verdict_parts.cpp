/*
 * Builds the verdict's nodes in the match scene: the controllers go on one node under the scene
 * root, the grading show and the result on their own layers of the interface canvas.
 */
#include "competition/verdict_parts.h"

#include "competition/competitor_model.h"
#include "competition/grading_score_anim.h"
#include "competition/popup_result.h"
#include "competition/win_rate_controller.h"
#include "engine/node.h"

namespace glim {

void AddVerdict(eng::Node* sceneRoot, eng::Node* uiCanvas, const Services& services,
                ModelRig* player, ModelRig* competitor) {
    eng::Node* verdict = sceneRoot->CreateChild("verdict");
    // The draw is made when the match scene starts.
    verdict->AddComponent<WinRateController>(services);
    verdict->AddComponent<CompetitorModel>(services, competitor);
    // Anchors at opposite corners with a zero size delta stretch a layer over its whole parent,
    // whatever the canvas size.
    auto layer = [uiCanvas](const char* name) {
        eng::Node* n = uiCanvas->CreateUIChild(name);
        n->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        n->SetSizeDelta({0.0f, 0.0f});
        return n;
    };
    layer("gradingShow")->AddComponent<GradingScoreAnim>(services, player, competitor);
    layer("resultScreen")->AddComponent<PopupResult>(services);
}

}  // namespace glim
