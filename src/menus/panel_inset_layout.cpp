/*
 * Shrinks a UI node's rect by the notch and banner heights at start and again on each UpdateLayout
 * call, measuring from the size and position captured the first time.
 */
#include "menus/panel_inset_layout.h"

#include "engine/node.h"
#include "state/game_manager.h"

namespace glim {

eng::Vec2 PanelInsetLayout::Insets(float notch, float banner, bool insetTop, int offset) {
    const float top = insetTop ? notch : 0.0f;
    const float bottom =
        banner > static_cast<float>(offset) ? banner - static_cast<float>(offset) : 0.0f;
    return {top, bottom};
}

void PanelInsetLayout::Start() {
    UpdateLayout();
}

void PanelInsetLayout::UpdateLayout() {
    if (!node()->IsUI()) return;
    eng::RectTransform& rect = *node()->rect();
    if (!captured_) {
        captured_ = true;
        baseSize_ = rect.sizeDelta;
        basePosition_ = rect.anchoredPosition;
    }
    const eng::Vec2 inset = Insets(GameManager::GetNotchHeight(), GameManager::GetBannerAdsHeight(),
                                   isInsetTop, offset);
    // Shrinking the rect from one edge moves its pivot by the pivot's share of the change.
    rect.sizeDelta = {baseSize_.x, baseSize_.y - inset.x - inset.y};
    rect.anchoredPosition = {basePosition_.x, basePosition_.y - inset.x * (1.0f - rect.pivot.y) +
                                                  inset.y * rect.pivot.y};
}

}  // namespace glim
