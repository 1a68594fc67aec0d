#include "match/popup_ads_makeup.h"

#include "engine/node.h"
#include "state/game_manager.h"

namespace glim {

void PopupAdsMakeup::OnEnable() {
    // Its edge keeps clear of the banner.
    const eng::Vec2 at = node()->anchoredPosition();
    node()->SetAnchoredPosition({at.x, GameManager::GetBannerAdsHeight()});
}

void PopupAdsMakeup::HidePopupAds() {
    node()->SetActive(false);
}

}  // namespace glim
