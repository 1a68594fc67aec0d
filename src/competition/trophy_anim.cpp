/*
 * Lays out a strip of numbered points around a trophy count and plays the arrival at the current
 * one. Awake finds the nodes by name, and Init works on what it found: it writes the numbers,
 * marks the points below the count as passed and sets up the prize marker at scale zero.
 * MoveDestinationDone then marks the current point and grows the marker. The popup callback runs
 * last, once the marker has grown and a short pause is over.
 */
#include "competition/trophy_anim.h"

#include <string>

#include "engine/ease.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "progression/road_map_bar_prize.h"

namespace glim {

namespace {
// The prize badge shows at this share of its home-bar size: as large as fits between the strip
// and the scores above it.
constexpr float kMarkerScale = 0.9f;
constexpr float kMarkerGrow = 0.4f;
constexpr double kPopupDelay = 0.3;
constexpr float kMarkerLift = 20.0f;
}  // namespace

void TrophyAnim::Awake() {
    transformListPoint.clear();
    for (int k = 0; k < kPoints; ++k) {
        // Init numbers the points by their place in this list, not by the digit in the node's
        // name.
        if (eng::Node* point = node()->FindDeep("point" + std::to_string(k))) {
            transformListPoint.push_back(point);
        }
    }
    if (eng::Node* effect = node()->FindDeep("currentPointEffect")) {
        particleSystem = effect->GetComponent<eng::ParticleEffect>();
    }
    roadmapPrizeTemplate = node()->FindDeep("roadmapPrizeMarker");
    if (roadmapPrizeTemplate) roadmapPrizeTemplate->SetActive(false);
    if (eng::Node* passed = node()->FindDeep("passedPoint")) {
        // The passed look is taken from a sample node in the scene, which is then hidden because
        // it is not part of the strip.
        if (auto* image = passed->GetComponent<eng::Image>()) point_green = image->sprite;
        passed->SetActive(false);
    }
}

int TrophyAnim::FirstLabel(int wins) {
    if (wins <= 10) return 1;
    // Subtracting one first keeps a full ten on its own strip: 20 gives 19 / 10 * 10 + 1 = 11,
    // while 21 gives 21.
    return (wins - 1) / 10 * 10 + 1;
}

void TrophyAnim::Pass(eng::Node* point) {
    if (point == nullptr) return;
    if (auto* image = point->GetComponent<eng::Image>(); image && point_green) {
        image->sprite = point_green;
    }
    if (point->ChildCount() > 0) {
        if (auto* label = point->Child(0)->GetComponent<eng::Text>()) label->color = {0, 0, 0, 1};
    }
}

void TrophyAnim::Init(int wins, const std::optional<RoadMapPrize>& prize) {
    roadMapPrize = prize;
    currentPoint = destination = nullptr;
    const int first = FirstLabel(wins);
    for (size_t k = 0; k < transformListPoint.size(); ++k) {
        eng::Node* point = transformListPoint[k];
        const int number = first + static_cast<int>(k);
        if (point->ChildCount() > 0) {
            if (auto* label = point->Child(0)->GetComponent<eng::Text>()) {
                label->SetText(std::to_string(number));
            }
        }
        // The current point is left unmarked until the trophy arrives. With 13 wins the strip
        // starts at 11, so 11 and 12 are passed here and 13 becomes currentPoint.
        if (number < wins) Pass(point);
        if (number == wins) currentPoint = destination = point;
    }
    if (currentPoint && particleSystem) {
        particleSystem->node()->SetCanvasPosition(currentPoint->CanvasPosition());
    }
    if (currentPoint && roadMapPrize && roadmapPrizeTemplate) {
        // The template node itself becomes the marker; no copy is made. A set pointer is also how
        // MoveDestinationDone knows that there is a prize to show.
        instantiateRoadmap = roadmapPrizeTemplate;
        instantiateRoadmap->SetActive(true);
        // The home trophy bar's badge (hidden for a prize it has no picture for; the
        // announcement still comes), inside the marker that grows.
        if (instantiateRoadmap->ChildCount() > 0) {
            eng::Node* holder = instantiateRoadmap->Child(0);
            auto* badge = holder->GetComponent<RoadMapBarPrize>();
            if (badge == nullptr) badge = holder->AddComponent<RoadMapBarPrize>();
            badge->Init(*roadMapPrize);
        }
        // Just above the point, so its number still shows.
        const eng::Vec2 at = currentPoint->CanvasPosition();
        instantiateRoadmap->SetCanvasPosition({at.x, at.y + kMarkerLift});
        instantiateRoadmap->SetScale(0.0f);
    }
}

void TrophyAnim::MoveDestinationDone() {
    if (particleSystem) particleSystem->Play();
    Pass(currentPoint);
    if (instantiateRoadmap == nullptr) {
        isPlayedCollectReward = true;
        return;
    }
    // The tween and the pause end later, when this component may be gone, so both callbacks test
    // the node reference before they touch any member.
    eng::NodeRef self = node()->Ref();
    instantiateRoadmap->RunTween(eng::tween::ScaleTo(kMarkerScale, kMarkerGrow)
                                     .WithEase(eng::Ease::OutBack)
                                     .OnDone([this, self] {
                                         if (!self) return;
                                         // The pause starts when the growth ends, so the popup
                                         // comes 0.4 + 0.3 = 0.7 after the arrival.
                                         node()->After(kPopupDelay, [this, self] {
                                             if (self && openRoadmapPrize) openRoadmapPrize();
                                         });
                                     }));
}

}  // namespace glim
