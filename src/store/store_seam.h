#pragma once
// The store's calls into the game services (analytics event table, attribution, adverts).
// Until those controllers are in the game, each call logs one line the first time and does
// nothing.
#include <string>
#include <vector>

#include "state/tracking_parameter.h"

namespace eng {
class Node;
}

namespace glim::store::seam {

// LogTrackingEvent.
void LogEvent(const std::string& name, const std::vector<TrackingParameter>& params = {});
void LogSource(const std::string& type, const std::string& placement, int amount);
// AttributionManager.PushEvent_In_app_purchase.
void PushInAppPurchase(const std::string& productId, const std::string& price,
                       const std::string& quantity, const std::string& currency);
// AdController: the banner advert loaded again (VIP withdrawn).
void LoadBanner();
// ParabolaController: a credited amount flies from `from` to the screen's counter (shown
// only; the amount is already stored).
void FlyCurrency(const eng::Node* from, bool soft, int amount);
// SoundController.PlaySFX: "sfx_tap", "open_popup", "close_popup", "claim_gem".
void PlaySFX(const char* clip);

}  // namespace glim::store::seam
