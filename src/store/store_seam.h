#pragma once
// The store's calls into the game services (analytics, attribution, adverts, sound, the
// currency flight), in one place: each is skipped when its controller is not running (a test
// without it), and one that is not in the game yet logs one line the first time.
#include <functional>
#include <string>
#include <vector>

#include "services/ad_controller.h"
#include "services/rewarded_placement_name.h"
#include "services/rewarded_state.h"
#include "state/tracking_parameter.h"

namespace eng {
class Node;
}

namespace glim::store::seam {

// LogTrackingEvent.
void LogEvent(const std::string& name, const std::vector<TrackingParameter>& params = {});
void LogSource(const std::string& type, const std::string& placement, int amount);
void LogAdRewardPrompt(RewardedPlacementName placement);
// AttributionManager.PushEvent_In_app_purchase.
void PushInAppPurchase(const std::string& productId, const std::string& price,
                       const std::string& quantity, const std::string& currency);
// AdController: the banner advert loaded again (VIP withdrawn).
void LoadBanner();
// AdController: whether a rewarded advert is ready, showing one, and the one-shot notice
// that one became ready. Without an advert controller nothing is ready and `onEnded` hears
// NotShown at once.
bool RewardedVideoAvailable();
void ShowRewardedAd(RewardedState state, RewardedPlacementName placement,
                    std::function<void()> onRewarded,
                    std::function<void(RewardedAdResult)> onEnded);
[[nodiscard]] eng::Connection OnRewardLoaded(std::function<void()> notice);
// ParabolaController: a credited amount flies from `from` to the screen's counter (shown
// only; the amount is already stored).
void FlyCurrency(const eng::Node* from, bool soft, int amount);
// SoundController.PlaySFX with one of its clip names.
void PlaySFX(const char* clip);

}  // namespace glim::store::seam
