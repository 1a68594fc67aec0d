/*
 * Draws one row of the roadmap list: trophy count, line segment, current-level marker, and a free
 * and a premium part. Awake finds the nodes and must run before Init, which resets the row and
 * fills it from a prize; PassPoint gives it the passed look. The row reads the controller's state
 * through its global instance, and the controller in turn drives the row's line and trophy during
 * a city unlock.
 */
#include "progression/road_map_element.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/particle_effect.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "progression/road_map_controller.h"
#include "progression/road_map_element_part.h"
#include "progression/road_map_panel.h"

namespace glim {

namespace {

// The current-level particle shows this long after the row is enabled.
constexpr double kMarkerParticleDelay = 0.8;
const eng::Color kPassedNumber{0.0f, 1.0f, 1.0f, 1.0f};

eng::Text* TextOf(eng::Node* n) {
    return n ? n->GetComponent<eng::Text>() : nullptr;
}

}  // namespace

void RoadMapElement::Awake() {
    eng::Node* root = node();
    textTrophy = eng::FindNamed(root, "textTrophy");
    trophyIcon = eng::FindNamed(root, "trophyIcon");
    progressBar = eng::FindNamed(root, "progressBar");
    particlePrbressBar = eng::FindNamed(root, "particlePrbressBar");
    particlePoint = eng::FindNamed(root, "particlePoint");
    objPoint = eng::FindNamed(root, "objPoint");
    maxLine = eng::FindNamed(root, "maxLine");
    partFree = eng::FindNamed(root, "partFree")->AddComponent<RoadMapElementPart>(*this, true);
    partPremium =
        eng::FindNamed(root, "partPremium")->AddComponent<RoadMapElementPart>(*this, false);
    spriteTrophyNormal = eng::SpriteCache::Default().Get("builtin/ui/roadmap/trophy_normal.png");
    spriteTrophyPass = eng::SpriteCache::Default().Get("builtin/ui/roadmap/trophy_pass.png");
    // Closing the panel puts every row's current-level particle out.
    closed_ = RoadMapPanel::OnCloseRoadmap.Connect([this] {
        if (objPoint && objPoint->ChildCount() > 0) objPoint->Child(0)->SetActive(false);
    });
}

void RoadMapElement::OnEnable() {
    if (objPoint == nullptr || objPoint->ChildCount() == 0) return;
    objPoint->Child(0)->SetActive(false);
    // Enabling twice within 0.8 seconds must leave one timer, counted from the latest enable; 0
    // stands for none pending.
    if (markerTimer_ != 0) node()->CancelTimer(markerTimer_);
    markerTimer_ = node()->After(kMarkerParticleDelay, [this] {
        markerTimer_ = 0;
        objPoint->Child(0)->SetActive(true);
    });
}

void RoadMapElement::Init(const RoadMapPrize& data) {
    roadMapPrize = data;
    // A row can be bound more than once, so the looks an earlier binding may have left are undone
    // before the new data goes in.
    ShowCurrentMarker(false);
    if (auto* t = TextOf(textTrophy)) t->color = eng::Color::White();
    if (auto* image = trophyIcon->GetComponent<eng::Image>()) image->sprite = spriteTrophyNormal;
    SetProgress(0.0f);
    PlayParticle(particlePrbressBar, false);
    particlePoint->SetActive(false);
    isAutoShow = false;
    isUpdateSpriteTrophy = false;
    progress = 0.0f;
    maxLine->SetActive(false);

    eng::SetLabel(textTrophy, std::to_string(roadMapPrize.level));
    partFree->Init(roadMapPrize, roadMapPrize.banner_free, roadMapPrize.text_free,
                   roadMapPrize.free);
    partPremium->Init(roadMapPrize, roadMapPrize.banner_premium, roadMapPrize.text_premium,
                      roadMapPrize.premium);
    RoadMapController* controller = RoadMapController::instance;
    if (controller == nullptr) return;
    // maxLevel is 0 until the controller's Start has set it, so a row bound earlier would show
    // this line at any level from 0 up.
    if (roadMapPrize.level >= controller->maxLevel) maxLine->SetActive(true);
    // A row bound again while its city announcement plays shows how far it has come.
    if (controller->cityLevel() == roadMapPrize.level) {
        // Has to follow the reset above, which would wipe it. Bound at frame 60 of the 100, the
        // row gets a fill of 0.6 and, as the halfway flag was set at frame 50, the passed trophy
        // too.
        isAutoShow = true;
        progress = controller->cityProgress();
        SetProgress(progress);
        if (controller->cityHalfway()) ShowTrophyPassed();
    }
}

// Only the row at currentLevelRoadmap also gets the marker: with that at 30, a passed row of level
// 20 has a full line and no marker.
void RoadMapElement::PassPoint() {
    ShowTrophyPassed();
    SetProgress(1.0f);
    RoadMapController* controller = RoadMapController::instance;
    if (controller != nullptr && roadMapPrize.level == controller->currentLevelRoadmap) {
        ShowCurrentMarker(true);
    }
}

void RoadMapElement::ShowTrophyPassed() {
    if (auto* t = TextOf(textTrophy)) t->color = kPassedNumber;
    if (auto* image = trophyIcon->GetComponent<eng::Image>()) image->sprite = spriteTrophyPass;
    isUpdateSpriteTrophy = true;
}

// Changes the picture only, from 0 for empty to 1 for full; a caller that needs the progress field
// in step sets it as well.
void RoadMapElement::SetProgress(float value) {
    if (auto* image = progressBar->GetComponent<eng::Image>()) image->fillAmount = value;
}

void RoadMapElement::ShowCurrentMarker(bool shown) {
    objPoint->SetActive(shown);
}

void RoadMapElement::PlayParticle(eng::Node* n, bool play) {
    auto* effect = n ? n->GetComponent<eng::ParticleEffect>() : nullptr;
    if (effect == nullptr) return;
    // The node is made active before Play; stopping leaves its active state alone.
    if (play) {
        n->SetActive(true);
        effect->Play();
    } else {
        effect->Stop(true);
    }
}

}  // namespace glim
