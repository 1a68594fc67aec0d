/*
 * Builds a small prize badge on a trophy point and animates it. Create attaches the node and
 * component, Init then fills in caption, amounts and picture from a prize, and PopIn is an
 * optional last step for a badge that should show only briefly. Init comes before PopIn because it
 * sets the resting scale that PopIn overrides.
 */
#include "progression/road_map_bar_prize.h"

#include <algorithm>
#include <string>

#include "engine/image.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/tween.h"
#include "progression/road_map_controller.h"
#include "progression/road_map_element_part.h"

namespace glim {

namespace {
constexpr eng::Vec2 kBadgePosition{0.0f, 50.0f};
constexpr float kPopSeconds = 0.4f;
constexpr float kStaySeconds = 5.0f;
constexpr float kGoSeconds = 0.5f;
}  // namespace

RoadMapBarPrize* RoadMapBarPrize::Create(eng::Node* point) {
    std::unique_ptr<eng::Node> tree = eng::LoadLayout(kLayout);
    // If the layout cannot be loaded, a bare node stands in, so callers still get a badge; Init
    // finds no children on it and fills nothing.
    if (tree == nullptr) {
        tree = std::make_unique<eng::Node>("roadMapBarPrize");
        tree->MakeUI();
    }
    // The point takes ownership of the tree, so the returned pointer lasts only as long as that
    // node.
    eng::Node* badge = point->AddChild(std::move(tree));
    return badge->AddComponent<RoadMapBarPrize>();
}

void RoadMapBarPrize::Awake() {
    // A tap opens the roadmap where there is one: on the home screen.
    click_ = eng::OnClick(node(), [] {
        // Looked up at the moment of the tap, so a badge does nothing where no roadmap exists.
        if (RoadMapController* roadmap = RoadMapController::instance) roadmap->OpenRoadmapPanel();
    });
}

void RoadMapBarPrize::Init(const RoadMapPrize& data) {
    prize_ = data;
    eng::Node* badge = node();
    badge->SetAnchoredPosition(kBadgePosition);
    badge->SetScale(kScale);
    const auto* key = std::find(kBadgeKeys.begin(), kBadgeKeys.end(), data.banner_free);
    // Set both ways, so a badge hidden for one prize reappears when Init is called with a banner
    // that has a picture.
    badge->SetActive(key != kBadgeKeys.end());
    if (key == kBadgeKeys.end() || badge->ChildCount() < 4) return;
    // Child 0 the caption, 1 the one-currency and 2 the two-currency amounts, 3 the picture.
    eng::SetLabel(badge->Child(0), data.text_free);
    RoadMapElementPart::FillRewardDisplays(badge->Child(1), badge->Child(2), data.free, "");
    eng::Node* picture = badge->Child(3);
    picture->SetAnchoredPosition({0.0f, 0.0f});
    picture->SetScale(1.0f);
    if (auto* image = picture->GetComponent<eng::Image>()) {
        // The banner key is also the file name: REWARD_GEM loads
        // builtin/ui/roadmap/badge/REWARD_GEM.png.
        image->sprite = eng::SpriteCache::Default().Get(std::string("builtin/ui/roadmap/badge/") +
                                                        *key + ".png");
    }
}

void RoadMapBarPrize::PopIn() {
    eng::Node* badge = node();
    // Stops a pop-in still running, which would otherwise fight the new one over the scale.
    badge->KillTweens();
    badge->SetScale(0.0f);
    // Takes 0.4 + 5 + 0.5 = 5.9 s in all. The badge ends at scale 0 but is neither deactivated nor
    // destroyed.
    badge->RunTween(
        eng::tween::Chain(eng::tween::ScaleTo(kPopScale, kPopSeconds).WithEase(eng::Ease::OutBack),
                          eng::tween::Delay(kStaySeconds), eng::tween::ScaleTo(0.0f, kGoSeconds)));
}

}  // namespace glim
