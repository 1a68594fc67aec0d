/*
 * Turns elapsed time into a selected multiplier. Each Update advances a phase, SetSweep turns it
 * into a needle position across the zones, and entering a different zone recolours the labels and
 * calls SetXReward, which repaints the texts and emits onXReward. Awake has to find the zone nodes
 * first, because SetSweep returns at once while the list is empty.
 */
#include "competition/arrow_result.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "competition/result_reward.h"
#include "engine/node.h"
#include "engine/text.h"

namespace glim {

void ArrowResult::Awake() {
    eng::Node* root = node();
    listColliders.clear();
    for (size_t k = 0; k < ResultReward::kArrowMultipliers.size(); ++k) {
        // The place in listColliders later indexes kArrowMultipliers, so the zone nodes must exist
        // without gaps.
        if (eng::Node* zone = root->FindDeep("zone" + std::to_string(k)))
            listColliders.push_back(zone);
    }
    needle = root->FindDeep("arrowNeedle");
    if (eng::Node* n = root->FindDeep("textGetXReward"))
        textGetXReward = n->GetComponent<eng::Text>();
    if (eng::Node* n = root->FindDeep("valueXReward")) valueXReward = n->GetComponent<eng::Text>();
    // Every zone label starts grey.
    for (eng::Node* zone : listColliders) {
        if (zone->ChildCount() == 0) continue;
        if (auto* label = zone->Child(0)->GetComponent<eng::Text>()) {
            label->color = {kGrey, kGrey, kGrey, 1.0f};
        }
    }
}

void ArrowResult::Init(int reward, int initial) {
    reward_ = reward;
    XReward = initial;
    Paint();
}

void ArrowResult::SetXReward(int X) {
    XReward = X;
    Paint();
    onXReward.Emit(X);
}

void ArrowResult::Paint() {
    if (textGetXReward) textGetXReward->SetText("GET X" + std::to_string(XReward));
    if (valueXReward)
        valueXReward->SetText(std::to_string(ResultReward::Multiplied(reward_, XReward)));
}

void ArrowResult::SetSweep(float fraction) {
    if (listColliders.empty()) return;
    const eng::Node* first = listColliders.front();
    const eng::Node* last = listColliders.back();
    // The sweep runs between outer edges, not centres: seven touching zones 100 wide, centred from
    // -300 to 300, span -350 to 350, and fraction 0.5 gives x = 0.
    const float left = first->position().x - first->RectSize().x * 0.5f;
    const float right = last->position().x + last->RectSize().x * 0.5f;
    const float x = left + std::clamp(fraction, 0.0f, 1.0f) * (right - left);
    if (needle) needle->SetPosition({x, needle->position().y});
    int entered = -1;
    for (size_t k = 0; k < listColliders.size(); ++k) {
        const eng::Node* zone = listColliders[k];
        const float half = zone->RectSize().x * 0.5f;
        // Both edges count as inside and the first hit wins, so a shared border belongs to the
        // left zone.
        if (x >= zone->position().x - half && x <= zone->position().x + half) {
            entered = static_cast<int>(k);
            break;
        }
    }
    // In a gap, or still in the same zone, the selection stands, so listeners hear one signal per
    // zone change, not one per frame.
    if (entered < 0 || entered == zone_) return;
    zone_ = entered;
    for (size_t k = 0; k < listColliders.size(); ++k) {
        if (listColliders[k]->ChildCount() == 0) continue;
        if (auto* label = listColliders[k]->Child(0)->GetComponent<eng::Text>()) {
            const bool in = static_cast<int>(k) == entered;
            label->color =
                in ? eng::Color{1.0f, 1.0f, 1.0f, 1.0f} : eng::Color{kGrey, kGrey, kGrey, 1.0f};
        }
    }
    SetXReward(ResultReward::kArrowMultipliers[static_cast<size_t>(entered)]);
}

void ArrowResult::Stop() {
    stopped_ = true;
}

void ArrowResult::Update(float dt) {
    if (stopped_) return;
    // Back and forth: 0 .. 1 .. 0 over two passes.
    phase_ = std::fmod(phase_ + dt / kPassSeconds, 2.0f);
    SetSweep(phase_ <= 1.0f ? phase_ : 2.0f - phase_);
}

}  // namespace glim
