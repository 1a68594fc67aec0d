/*
 * Draws a row of trophy counts around the player's own and hangs prize badges on the matching
 * points. Awake collects the point nodes and moves the bar under the home buttons, Start builds
 * the row and animates the badges, and Build can be called again to redraw for a new count. Points
 * are reused between builds, while badges are destroyed and made anew.
 */
#include "progression/road_map_bar_controller.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "platform/preferences.h"
#include "progression/road_map_bar_prize.h"
#include "progression/road_map_rules.h"
#include "state/game_manager.h"

namespace glim {

namespace {
constexpr const char* kPointNormal = "builtin/ui/roadmap/point_normal.png";
constexpr const char* kPointGreen = "builtin/ui/roadmap/point_green.png";
const eng::Color kLabelInk{0.42f, 0.11f, 0.30f, 1.0f};
constexpr eng::Vec2 kPointSize{48.0f, 48.0f};
}  // namespace

void RoadMapBarController::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    bar_ = eng::FindNamed(root, "roadMapBar");
    for (size_t i = 0; i < road_map::kBarPoints; ++i) {
        // Stored in number order, since Build turns an index into a label and a prize level back
        // into an index.
        points_.push_back(eng::FindNamed(root, "point" + std::to_string(i)));
    }
    // The bar belongs to the home screen's buttons, under its popups and clear of the banner.
    if (eng::Node* homeUI = eng::FindNamed(root->Root(), "homeUI"); homeUI && homeUI != root) {
        bar_->SetParent(homeUI);
    }
}

void RoadMapBarController::Start() {
    Build();
    // The animation is started here and not in Build, so badges made by a later Build alone stay
    // at the scale Init gives them.
    for (RoadMapBarPrize* badge : badges_) badge->PopIn();
}

void RoadMapBarController::Build() {
    for (RoadMapBarPrize* badge : badges_) badge->node()->Destroy();
    // The list does not own the badges; it is emptied along with their nodes so no stale pointer
    // is kept.
    badges_.clear();
    const int trophies =
        services_.preferences ? services_.preferences->GetInt(GameManager::WIN_COUNT, 0) : 0;
    // Labels run upward from this value: if it is 8 at 12 trophies, the fifth point reads 12 and
    // turns green.
    const int first = road_map::FirstBarLabel(trophies);
    for (size_t i = 0; i < points_.size(); ++i) {
        eng::Node* point = points_[i];
        const int label = first + static_cast<int>(i);
        const bool current = label == trophies;
        if (auto* image = point->GetComponent<eng::Image>()) {
            image->sprite = eng::SpriteCache::Default().Get(current ? kPointGreen : kPointNormal);
            // The current point shows its picture at its own size.
            if (current) {
                image->SetNativeSize();
            } else {
                // Sizes are set in both branches because the current point can move between
                // builds, and the former one must shrink back.
                point->SetSizeDelta(kPointSize);
            }
        }
        if (point->ChildCount() > 0) {
            eng::SetLabel(point->Child(0), std::to_string(label));
            if (auto* text = point->Child(0)->GetComponent<eng::Text>()) {
                text->color = current ? eng::Color::Black() : kLabelInk;
            }
        }
    }
    // Without a game manager the labels are still right; only the badges are left out.
    if (GameManager::instance == nullptr) return;
    for (const RoadMapPrize* prize :
         road_map::BarPrizes(GameManager::instance->roadMapData, trophies)) {
        // With first at 8, a prize at level 14 lands on index 6. A level outside the row gives an
        // index out of range and is skipped.
        const int index = prize->level - first;
        if (index < 0 || index >= static_cast<int>(points_.size())) continue;
        // The badge is appended after the point's existing children, so the label stays child 0
        // for the next Build.
        RoadMapBarPrize* badge = RoadMapBarPrize::Create(points_[static_cast<size_t>(index)]);
        badge->Init(*prize);
        badges_.push_back(badge);
    }
}

}  // namespace glim
