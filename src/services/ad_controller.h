#pragma once
// The game's single gateway to the ad mediation service: starts it, shows rewarded adverts and
// hands the reward back to the caller, decides whether an interstitial may show now (pacing),
// shows the banner, and reports every advert step to analytics and attribution. Lives on a
// persistent node from wiring on; the pacing clock runs on the fixed tick (game time).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/sequence.h"
#include "engine/signal.h"
#include "platform/ad_mediation.h"
#include "services/rewarded_placement_name.h"
#include "services/rewarded_state.h"
#include "state/date_time.h"
#include "state/interstitial_placement_name.h"
#include "state/keys.h"
#include "state/services.h"
#include "state/tracking_parameter.h"

namespace glim {

// How a rewarded advert ended, told to the caller that asked for it (exactly once).
enum class RewardedAdResult {
    Rewarded,     // the reward was earned (its action has run)
    ClosedEarly,  // the player left before the reward: nothing was granted
    NotShown,     // no advert was available, or it failed to show
};

class AdController : public eng::Component, private plat::AdMediationListener {
  public:
    using RewardedState = glim::RewardedState;

    // The first object created takes the slot; it is released when that object is destroyed.
    static AdController* instance;
    // The Preferences key holding the mediation application key.
    static constexpr const char* ADS_KEY = pref::kAdsKey;
    // What every advert report names as "ad_platform": our own mediation layer.
    static constexpr const char* kAdPlatform = "glimmora_mediation";
    // Float Preferences key: revenue not yet reported because it was below the threshold.
    static constexpr const char* kTroasCacheKey = "TroasCache";

    explicit AdController(const Services& services);
    ~AdController() override;

    // ---- fields -------------------------------------------------------------------------
    // Set by the match when it returns home with an interstitial due; stays set for the run.
    bool isPendingShowFullAds = false;
    const std::string interstitialUnitName = plat::kAdUnitInterstitial;
    const std::string rewardedUnitName = plat::kAdUnitRewardedVideo;
    const std::string bannerUnitName = plat::kAdUnitBanner;
    DateTime lastBannerLoadTime{}, lastInterstitialLoadTime{};
    DateTime lastInterstitialShowTime{}, lastRewardedShowTime{};
    // The running rewarded advert has granted its reward.
    bool isReceiveReward = false;
    RewardedState rewardedState = RewardedState::Normal_Hire_Item;
    RewardedPlacementName rewardedPlacementName = RewardedPlacementName::HireItem;
    InterstitialPlacementName interstitialPlacementName = InterstitialPlacementName::SubmitItem;
    // Mediation placement of the interstitial approved last.
    std::string interstitialPlacement;
    // The caller's reward action for the running rewarded advert.
    std::function<void()> OnUserRewarded;

    // Seconds since the last interstitial: the pacing clock.
    double adsTime() const { return adsTime_; }
    void SetAdsTime(double seconds);

    // ---- rewarded -----------------------------------------------------------------------
    // A rewarded advert is ready: screens enable or grey out their "watch" buttons with it.
    bool RewardedVideoAvailable() const;
    // Shows a rewarded advert for `state`. `onUserRewarded` runs once, only when the reward is
    // earned; `onAdEnded` runs exactly once when the advert is over (at once, inside this call,
    // when nothing can show), so the caller can turn its buttons back on. A caller whose screen
    // may be gone by then captures a NodeRef and checks it.
    void ShowRewardedAd(RewardedState state, RewardedPlacementName placement,
                        std::function<void()> onUserRewarded,
                        std::function<void(RewardedAdResult)> onAdEnded = {});
    // One-shot notice for a screen waiting for a rewarded advert: runs once when one becomes
    // available, then is dropped; also dropped when the returned Connection ends.
    [[nodiscard]] static eng::Connection OnRewardLoaded(std::function<void()> notice);

    // ---- interstitial -------------------------------------------------------------------
    // The pacing test for a mediation placement ("Exit_Game"); on true remembers it as
    // `interstitialPlacement`. No interstitial ready: asks for one and answers false.
    bool InterstitialAdAvailable(const std::string& placementName);
    // The check every caller makes before showing its loading overlay: not a full-version
    // player, interstitials switched on remotely, and InterstitialAdAvailable for the
    // placement's mediation text.
    bool CanShowInterstitial(InterstitialPlacementName placement);
    // Shows the approved interstitial (called by LoadingAdPanel).
    void ShowInterstitialAd(InterstitialPlacementName placement);
    // After a reward: the next interstitial waits at least time_between_reward_inter.
    void IncreaseTimeInterAfterRewarded();

    // ---- banner -------------------------------------------------------------------------
    // Show and Load do nothing for a full-version player or with the remote banner switch off.
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void LoadBanner();

    // ---- texts --------------------------------------------------------------------------
    // The analytics texts, in the spelling of the current mode (event or normal match).
    std::string GetRewardedPlacementName(RewardedPlacementName placement) const;
    std::string GetInterstitialPlacementName(InterstitialPlacementName placement) const;

    // The application went to the background (true) or came back.
    void OnApplicationPause(bool paused);
    // Passes the player's consent on to the network (from the consent exchange).
    void SetPersonalisedAds(bool personalised);
    // The player closed the loading overlay of a rewarded advert that never opened: it ends
    // as not shown, so a silent network cannot hold the caller's buttons off.
    void OnLoadingOverlayClosed();

    // eng::Component
    void Start() override;
    void FixedUpdate(float dt) override;
    void OnDestroy() override;

  private:
    eng::Sequence StartAds();
    void Release();

    // plat::AdMediationListener
    void OnInitializationCompleted() override;
    void OnRewardedOpened(const plat::AdInfo& info) override;
    void OnRewardedClosed(const plat::AdInfo& info) override;
    void OnRewardedLoadFailed(const plat::AdError& error) override;
    void OnRewardedAvailable(const plat::AdInfo& info) override;
    void OnRewardedShowFailed(const plat::AdError& error, const plat::AdInfo& info) override;
    void OnRewardedRewarded(const std::string& placement, const plat::AdInfo& info) override;
    void OnRewardedClicked(const std::string& placement, const plat::AdInfo& info) override;
    void OnInterstitialReady(const plat::AdInfo& info) override;
    void OnInterstitialLoadFailed(const plat::AdError& error) override;
    void OnInterstitialOpened(const plat::AdInfo& info) override;
    void OnInterstitialClicked(const plat::AdInfo& info) override;
    void OnInterstitialShowFailed(const plat::AdError& error, const plat::AdInfo& info) override;
    void OnInterstitialClosed(const plat::AdInfo& info) override;
    void OnBannerLoaded(const plat::AdInfo& info) override;
    void OnBannerLoadFailed(const plat::AdError& error) override;
    void OnBannerClicked(const plat::AdInfo& info) override;
    void OnImpressionDataReady(const plat::ImpressionData& data) override;

    // State handling shared by a closed and a failed advert.
    void EndRewarded(RewardedAdResult result);
    void EndInterstitial();
    void LoadInterstitial();

    // Analytics.
    std::vector<TrackingParameter> AdParams(const plat::AdInfo& info) const;
    void AddPlacementParams(std::vector<TrackingParameter>& params, const std::string& adUnit,
                            bool rewardReport) const;
    void LogAdRequestLoaded(const plat::AdInfo& info, int64_t loadTimeMs);
    void LogAdRequestFailed(const std::string& unit, int64_t loadTimeMs);
    void LogShowFailed(const plat::AdInfo& info);
    void LogAdComplete(const plat::AdInfo& info, DateTime shownAt, const char* endType);
    void LogClick(const plat::AdInfo& info);
    void Log(const std::string& name, const std::vector<TrackingParameter>& params) const;

    // What the game state says.
    bool FullVersion() const;
    bool EventMode() const;
    bool InMatch() const;
    int TimeBetweenAd() const;
    DateTime Now() const;
    int64_t MillisecondsSince(DateTime t) const;

    Services services_;
    double adsTime_ = 0.0;
    double adsBase_ = 0.0;
    int64_t adsTicks_ = 0;
    bool started_ = false;
    // The rewarded advert asked for and not yet over.
    bool rewardedRunning_ = false;
    bool rewardedOpened_ = false;
    std::function<void(RewardedAdResult)> onAdEnded_;
    static eng::Signal<> rewardLoaded_;
};

}  // namespace glim
