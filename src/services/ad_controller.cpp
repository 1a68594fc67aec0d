/*
 * Decides when adverts may be shown and turns the mediation service's callbacks into rewards,
 * pacing, sound changes and analytics. Start launches a sequence that sets the pacing clock,
 * registers this object as listener and initialises the service; loading follows once the service
 * reports back. A rewarded advert is a small state machine that begins in ShowRewardedAd and
 * finishes in EndRewarded. An interstitial needs a positive CanShowInterstitial first, because
 * that call also stores the placement that ShowInterstitialAd uses. Both kinds act on the same
 * pacing clock.
 */
#include "services/ad_controller.h"

#include <memory>
#include <utility>

#include "engine/node.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/ad_placements.h"
#include "services/attribution_manager.h"
#include "services/loading_ad_panel.h"
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/hooks.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"
#include "state/scene_names.h"

namespace glim {

AdController* AdController::instance = nullptr;
// Static, so subscriptions to it do not depend on which controller is alive.
eng::Signal<> AdController::rewardLoaded_;

namespace {

// Built-in values of the remote switches, in force while no remote configuration exists.
constexpr int kTimeBetweenAd = 120;
// Seconds before the first interstitial is permitted, taken off the normal gap in StartAds.
constexpr int kShowInterstitialAfter = 30;
// Summed advert revenue at which OnImpressionDataReady sends its total.
constexpr double kValueExceeds = 0.001;

// Looked up afresh at every use, so a configuration that appears later takes effect at once; null
// means the built-in values apply.
const RemoteConfigController* Remote() {
    return RemoteConfigController::instance;
}

}  // namespace

// The first controller wins. A later one leaves the shared hook alone, and its Start returns
// without doing anything.
AdController::AdController(const Services& services) : services_(services) {
    if (instance != nullptr) return;
    instance = this;
    // The first main menu shows the banner through this slot.
    Hooks::Get().showBanner = [this] { ShowBanner(); };
}

AdController::~AdController() {
    Release();
}

// Reached from both OnDestroy and the destructor; the second call finds instance already cleared
// and returns. The same check stops a surplus controller from unhooking the active one.
void AdController::Release() {
    if (instance != this) return;
    instance = nullptr;
    Hooks::Get().showBanner = nullptr;
    if (services_.ads != nullptr) services_.ads->SetListener(nullptr);
}

void AdController::OnDestroy() {
    // Only at shutdown: the screens of a waiting caller may be gone already, so nobody is told.
    OnUserRewarded = nullptr;
    onAdEnded_ = nullptr;
    Release();
}

// ---- state the rules read -------------------------------------------------------------------

bool AdController::FullVersion() const {
    return services_.preferences != nullptr && services_.preferences->GetBool(pref::kFullVersion);
}

bool AdController::EventMode() const {
    const auto* loader = LoadDataController::instance;
    return loader != nullptr && loader->isEventMode;
}

bool AdController::InMatch() const {
    return ActiveSceneName(services_) == kSceneGamePlay;
}

int AdController::TimeBetweenAd() const {
    return Remote() ? Remote()->time_between_ad : kTimeBetweenAd;
}

// Without a clock this is a constant, so every measured duration comes out as 0.
DateTime AdController::Now() const {
    return DateTimeFromSeconds(services_.clock ? services_.clock->UtcNow() : 0.0);
}

int64_t AdController::MillisecondsSince(DateTime t) const {
    return (Now() - t).count();
}

// ---- start and the pacing clock -------------------------------------------------------------

void AdController::SetAdsTime(double seconds) {
    // The tick count restarts with the new base, otherwise ticks from before the change would be
    // added to it on the next FixedUpdate.
    adsBase_ = seconds;
    adsTicks_ = 0;
    adsTime_ = seconds;
}

void AdController::FixedUpdate(float) {
    // Counted in whole ticks so the clock reaches a whole second exactly on its tick.
    ++adsTicks_;
    // Multiplying the count avoids the rounding error that repeated addition of a small step would
    // build up.
    adsTime_ = adsBase_ + static_cast<double>(adsTicks_) * eng::Time::kFixedDeltaTime;
}

void AdController::Start() {
    if (instance != this || started_) return;
    auto* remote = RemoteConfigController::instance;
    // started_ guards this object, while isInitAd guards the whole life of the configuration
    // object, so another controller created later does not initialise the service again.
    if (remote != nullptr && remote->isInitAd) return;
    started_ = true;
    if (remote != nullptr) remote->isInitAd = true;
    node()->StartSequence(StartAds(), true);
}

eng::Sequence AdController::StartAds() {
    const int after = Remote() ? Remote()->show_interstitial_after : kShowInterstitialAfter;
    // Starts the clock part of the way through the gap. With the built-in values it begins at 120
    // - 30 = 90, so the first interstitial becomes possible after 30 seconds instead of 120.
    SetAdsTime(TimeBetweenAd() - after);
    co_await eng::Wait(1.0);
    if (services_.ads == nullptr) {
        plat::Log().warn("Adverts: no ad mediation service; the game plays without adverts");
        co_return;
    }
    // A key stored in the preferences takes precedence; the settings are consulted only when that
    // one is empty.
    std::string key = services_.preferences ? services_.preferences->GetString(ADS_KEY) : "";
    if (key.empty() && services_.settings != nullptr) {
        key = services_.settings->GetString(setting::kAdsAppKey);
    }
    // Registered before Init so that no callback raised during initialisation is missed.
    services_.ads->SetListener(this);
    services_.ads->Init(
        key, {plat::AdUnit::RewardedVideo, plat::AdUnit::Interstitial, plat::AdUnit::Banner});
    co_await eng::Wait(1.0);
    services_.ads->ValidateIntegration();
    services_.ads->SetPauseGame(true);
}

// A missing configuration counts as switched on. The full version loads neither format, though
// ShowRewardedAd does not check for it, so rewarded adverts stay available there.
void AdController::OnInitializationCompleted() {
    if (FullVersion()) return;
    const auto* remote = Remote();
    if (remote == nullptr || remote->activeInterstitial == 1) LoadInterstitial();
    if (remote == nullptr || remote->activeBanner == 1) LoadBanner();
}

void AdController::OnApplicationPause(bool paused) {
    if (services_.ads != nullptr) services_.ads->OnApplicationPause(paused);
}

void AdController::SetPersonalisedAds(bool personalised) {
    if (services_.ads != nullptr) services_.ads->SetConsent(personalised);
}

// ---- rewarded -------------------------------------------------------------------------------

bool AdController::RewardedVideoAvailable() const {
    return services_.ads != nullptr && services_.ads->IsRewardedVideoAvailable();
}

// Wraps the notice so that it runs at most once. Copies of the lambda share one function through
// the shared pointer, and it is emptied before being called, so a further signal, even one raised
// from inside the notice, finds nothing to run.
eng::Connection AdController::OnRewardLoaded(std::function<void()> notice) {
    auto once = std::make_shared<std::function<void()>>(std::move(notice));
    return rewardLoaded_.Connect([once] {
        if (auto fn = std::exchange(*once, nullptr)) fn();
    });
}

void AdController::ShowRewardedAd(RewardedState state, RewardedPlacementName placement,
                                  std::function<void()> onUserRewarded,
                                  std::function<void(RewardedAdResult)> onAdEnded) {
    // A second request is turned away before any member is written, which keeps the running
    // advert's callbacks and placement intact. The refused caller still hears NotShown.
    if (rewardedRunning_) {
        plat::Log().warn("Adverts: a rewarded advert is already running; {} not shown",
                         RewardedStateName(state));
        if (onAdEnded) onAdEnded(RewardedAdResult::NotShown);
        return;
    }
    OnUserRewarded = std::move(onUserRewarded);
    isReceiveReward = false;
    rewardedPlacementName = placement;
    // Nothing has been paused or opened yet, so there is nothing to undo. The caller is answered
    // through the parameter because onAdEnded_ has not been set.
    if (!RewardedVideoAvailable()) {
        OnUserRewarded = nullptr;
        if (onAdEnded) onAdEnded(RewardedAdResult::NotShown);
        return;
    }
    // Must be set before the service is asked to show: the reward, close and failure handlers
    // ignore events while it is false, and they may fire during that call.
    rewardedRunning_ = true;
    rewardedOpened_ = false;
    onAdEnded_ = std::move(onAdEnded);
    if (auto* panel = LoadingAdPanel::OfActiveScene(services_)) panel->ShowPanel();
    if (auto* sound = SoundController::instance) sound->PauseMusic();
    // Read again in OnRewardedOpened, so it has to be stored before the advert is requested.
    rewardedState = state;
    lastRewardedShowTime = Now();
    services_.ads->ShowRewardedVideo(RewardedStateName(state));
}

void AdController::OnRewardedOpened(const plat::AdInfo&) {
    // From here on OnLoadingOverlayClosed no longer gives the advert up.
    rewardedOpened_ = true;
    if (auto* tracking = LogTrackingEvent::instance) tracking->LogD0AdReward();
    if (auto* attribution = AttributionManager::instance) {
        attribution->PushEvent_Ad_reward_impression(RewardedStateName(rewardedState));
    }
}

void AdController::OnRewardedRewarded(const std::string&, const plat::AdInfo& info) {
    // One reward per advert, whatever the network repeats.
    if (!rewardedRunning_ || isReceiveReward) return;
    isReceiveReward = true;
    // The reward is taken out of the member before it runs. rewardedRunning_ is still true at this
    // point, so a reward that asks for another advert is refused; the place to do that is the
    // onAdEnded callback.
    if (auto reward = std::exchange(OnUserRewarded, nullptr)) reward();
    IncreaseTimeInterAfterRewarded();
    // Missing revenue suppresses only the report; the player has already been rewarded.
    if (!info.revenue) return;
    auto params = AdParams(info);
    params.emplace_back(param::currency, val::USD);
    params.emplace_back(param::value, *info.revenue);
    AddPlacementParams(params, info.ad_unit, true);
    Log(ev::ad_reward_completed, params);
}

// Reports the result before EndRewarded, because the caller's callback may start the next advert
// and so overwrite the placement and show time that the report reads.
void AdController::OnRewardedClosed(const plat::AdInfo& info) {
    if (!rewardedRunning_) return;
    const bool rewarded = isReceiveReward;
    if (auto* sound = SoundController::instance) sound->ContinueMusic();
    if (auto* panel = LoadingAdPanel::OfActiveScene(services_)) panel->CloseLoadingAds();
    LogAdComplete(info, lastRewardedShowTime, rewarded ? val::done : val::quit);
    EndRewarded(rewarded ? RewardedAdResult::Rewarded : RewardedAdResult::ClosedEarly);
}

void AdController::OnRewardedShowFailed(const plat::AdError& error, const plat::AdInfo& info) {
    if (!rewardedRunning_) return;
    plat::Log().info("Adverts: rewarded advert failed to show: {} {}", error.code, error.message);
    if (auto* sound = SoundController::instance) sound->ContinueMusic();
    if (auto* panel = LoadingAdPanel::OfActiveScene(services_)) panel->CloseLoadingAds();
    LogShowFailed(info);
    // A failure reported after the reward was granted still counts as Rewarded, so the caller's
    // result agrees with what the player received.
    EndRewarded(isReceiveReward ? RewardedAdResult::Rewarded : RewardedAdResult::NotShown);
}

// Covers an advert that was requested but never appeared. Once it has opened, the outcome comes
// from the close or failure handler instead.
void AdController::OnLoadingOverlayClosed() {
    if (rewardedRunning_ && !rewardedOpened_) {
        plat::Log().info("Adverts: the rewarded advert never opened; given up");
        EndRewarded(RewardedAdResult::NotShown);
    }
}

// Clears all state and takes the callback out before calling it, so the callback may call
// ShowRewardedAd straight away. A repeated call finds no callback, so the caller is told once.
void AdController::EndRewarded(RewardedAdResult result) {
    rewardedRunning_ = false;
    rewardedOpened_ = false;
    OnUserRewarded = nullptr;
    if (auto ended = std::exchange(onAdEnded_, nullptr)) ended(result);
}

void AdController::OnRewardedAvailable(const plat::AdInfo& info) {
    rewardLoaded_.Emit();
    // No start time is recorded for rewarded loads, hence the load time of 0; failed loads are
    // reported the same way.
    LogAdRequestLoaded(info, 0);
}

void AdController::OnRewardedLoadFailed(const plat::AdError&) {
    LogAdRequestFailed(rewardedUnitName, 0);
}

void AdController::OnRewardedClicked(const std::string&, const plat::AdInfo& info) {
    LogClick(info);
}

// Keeps an interstitial from following a rewarded advert too closely by making sure at least gap
// seconds remain. With between 120 and gap 30, a clock at 100 has 20 seconds left and is set back
// to 90; a clock at 50 has 70 left and is not touched.
void AdController::IncreaseTimeInterAfterRewarded() {
    const int gap = Remote() ? Remote()->time_between_reward_inter : 0;
    const int between = TimeBetweenAd();
    if (between - adsTime_ < gap) SetAdsTime(between - gap);
}

// ---- interstitial ---------------------------------------------------------------------------

void AdController::LoadInterstitial() {
    if (services_.ads == nullptr) return;
    // Stamped before the request, since the ready and failed handlers measure the load time from
    // it.
    lastInterstitialLoadTime = Now();
    services_.ads->LoadInterstitial();
}

// More than a query: when no advert is ready it requests one and answers false, and when
// everything passes it remembers the placement name for ShowInterstitialAd.
bool AdController::InterstitialAdAvailable(const std::string& placementName) {
    if (services_.ads == nullptr) return false;
    if (!services_.ads->IsInterstitialReady()) {
        LoadInterstitial();
        return false;
    }
    const bool tutorialDone =
        services_.preferences != nullptr && services_.preferences->GetBool(pref::kIsTutDone);
    // The clock passes as soon as it equals the gap. Without preferences the tutorial counts as
    // unfinished, so no interstitial is allowed.
    if (services_.ads->IsInterstitialPlacementCapped(placementName) || adsTime_ < TimeBetweenAd() ||
        !tutorialDone) {
        return false;
    }
    interstitialPlacement = placementName;
    return true;
}

// The full version and the remote switch are tested first, so neither case reaches the load
// request inside InterstitialAdAvailable.
bool AdController::CanShowInterstitial(InterstitialPlacementName placement) {
    const auto* remote = Remote();
    if (FullVersion() || (remote != nullptr && remote->activeInterstitial != 1)) return false;
    return InterstitialAdAvailable(InterstitialMediationPlacement(placement));
}

// Checks none of the rules itself and shows the placement stored by the last successful
// CanShowInterstitial, so call that first with the same placement. The argument here is used only
// for analytics.
void AdController::ShowInterstitialAd(InterstitialPlacementName placement) {
    lastInterstitialShowTime = Now();
    interstitialPlacementName = placement;
    if (auto* sound = SoundController::instance) sound->PauseMusic();
    SetAdsTime(0.0);
    if (services_.ads == nullptr) {
        // With no service there will be no close event, so the ending runs here to bring the music
        // back and close the loading panels.
        EndInterstitial();
        return;
    }
    services_.ads->ShowInterstitial(interstitialPlacement);
}

void AdController::OnInterstitialOpened(const plat::AdInfo&) {
    if (auto* attribution = AttributionManager::instance) {
        attribution->PushEvent_Inter_ad_impression(interstitialPlacement);
    }
}

// Shared ending for closed, failed and impossible interstitials. The clock is reset a second time
// so the gap counts from the end of the advert rather than its start, and the next advert is
// requested early to be ready when the gap has passed.
void AdController::EndInterstitial() {
    if (auto* sound = SoundController::instance) sound->ContinueMusic();
    SetAdsTime(0.0);
    LoadInterstitial();
    LoadingAdPanel::CloseAll();
}

void AdController::OnInterstitialClosed(const plat::AdInfo& info) {
    EndInterstitial();
    // EndInterstitial leaves the show time alone, so the duration is still correct here. The null
    // end type leaves that parameter out of the event.
    LogAdComplete(info, lastInterstitialShowTime, nullptr);
}

void AdController::OnInterstitialShowFailed(const plat::AdError& error, const plat::AdInfo& info) {
    plat::Log().info("Adverts: interstitial failed to show: {} {}", error.code, error.message);
    EndInterstitial();
    LogShowFailed(info);
}

void AdController::OnInterstitialReady(const plat::AdInfo& info) {
    LogAdRequestLoaded(info, MillisecondsSince(lastInterstitialLoadTime));
}

void AdController::OnInterstitialLoadFailed(const plat::AdError&) {
    LogAdRequestFailed(interstitialUnitName, MillisecondsSince(lastInterstitialLoadTime));
}

void AdController::OnInterstitialClicked(const plat::AdInfo& info) {
    LogClick(info);
}

// ---- banner ---------------------------------------------------------------------------------

void AdController::ShowBanner() {
    const auto* remote = Remote();
    // The same three conditions guard LoadBanner; a missing configuration again counts as switched
    // on.
    if (services_.ads == nullptr || FullVersion() || (remote && remote->activeBanner != 1)) return;
    services_.ads->DisplayBanner();
}

void AdController::HideBanner() {
    if (services_.ads != nullptr) services_.ads->HideBanner();
}

void AdController::DestroyBanner() {
    if (services_.ads != nullptr) services_.ads->DestroyBanner();
}

void AdController::LoadBanner() {
    const auto* remote = Remote();
    if (services_.ads == nullptr || FullVersion() || (remote && remote->activeBanner != 1)) return;
    lastBannerLoadTime = Now();
    services_.ads->LoadBanner(plat::BannerSize::Banner, plat::BannerPosition::Bottom);
}

void AdController::OnBannerLoaded(const plat::AdInfo& info) {
    // Loading takes time, so the situation is checked again on arrival: the full version may have
    // been acquired since the request, or the loading scene may be showing, where the banner must
    // stay hidden.
    if (FullVersion()) {
        DestroyBanner();
    } else if (ActiveSceneName(services_) == kSceneLoading) {
        HideBanner();
    }
    LogAdRequestLoaded(info, MillisecondsSince(lastBannerLoadTime));
}

void AdController::OnBannerLoadFailed(const plat::AdError&) {
    LogAdRequestFailed(bannerUnitName, MillisecondsSince(lastBannerLoadTime));
}

void AdController::OnBannerClicked(const plat::AdInfo& info) {
    LogClick(info);
}

// ---- revenue --------------------------------------------------------------------------------

void AdController::OnImpressionDataReady(const plat::ImpressionData& data) {
    // Without a revenue figure there is nothing to count or report.
    if (!data.revenue) return;
    const double r = *data.revenue;
    // Small revenues are carried over in the preferences until their sum is worth an event. With
    // the built-in threshold of 0.001, a first impression of 0.0004 is only stored; a second of
    // 0.0007 brings the total to 0.0011, which is sent, and the stored sum returns to 0. Without
    // preferences each impression is judged alone.
    const double total =
        r + (services_.preferences ? services_.preferences->GetFloat(kTroasCacheKey, 0.0f) : 0.0);
    const double threshold = Remote() ? Remote()->value_exceeds : kValueExceeds;
    if (total >= threshold) {
        if (services_.analytics != nullptr) {
            services_.analytics->LogEvent(ev::Impression_Ads_Revenue,
                                          {{param::currency, val::USD}, {param::value, total}});
        }
        if (services_.preferences) services_.preferences->SetFloat(kTroasCacheKey, 0.0f);
    } else if (services_.preferences) {
        services_.preferences->SetFloat(kTroasCacheKey, static_cast<float>(total));
    }
    // Repackaged as AdInfo so that the shared parameter builder can be used.
    const plat::AdInfo info{data.ad_unit, data.ad_network, data.instance_name, data.revenue};
    auto params = AdParams(info);
    params.emplace_back(param::is_show, int64_t{1});
    params.emplace_back(param::currency, val::USD);
    // This event carries the single impression's revenue, unlike the threshold event above, which
    // carries the accumulated total.
    params.emplace_back(param::value, r);
    AddPlacementParams(params, data.ad_unit, false);
    Log(ev::ad_impression, params);
    if (auto* attribution = AttributionManager::instance) {
        attribution->OnImpression(data.ad_network, r, data.ad_unit, data.placement);
    }
}

// ---- analytics ------------------------------------------------------------------------------

std::string AdController::GetRewardedPlacementName(RewardedPlacementName placement) const {
    return RewardedPlacementText(placement, EventMode());
}

std::string AdController::GetInterstitialPlacementName(InterstitialPlacementName placement) const {
    return InterstitialPlacementText(placement, EventMode());
}

void AdController::Log(const std::string& name,
                       const std::vector<TrackingParameter>& params) const {
    if (auto* tracking = LogTrackingEvent::instance) tracking->LogEvent(name, params);
}

std::vector<TrackingParameter> AdController::AdParams(const plat::AdInfo& info) const {
    return {{param::ad_platform, kAdPlatform},
            {param::ad_source, info.ad_network},
            {param::ad_unit_name, info.instance_name},
            {param::ad_format, info.ad_unit}};
}

// Appends the details that depend on the ad unit, taken from the placement remembered when the
// advert was requested. Units other than rewarded and interstitial, such as the banner, get
// nothing added.
void AdController::AddPlacementParams(std::vector<TrackingParameter>& params,
                                      const std::string& adUnit, bool rewardReport) const {
    const auto* game = GameManager::instance;
    const std::string topic = game ? game->currentTopic : std::string();
    if (adUnit == rewardedUnitName) {
        const auto p = rewardedPlacementName;
        params.emplace_back(param::placement, GetRewardedPlacementName(p));
        // The reward event and the other events follow separate rules on which placements name a
        // topic; rewardReport picks between them.
        const bool namesTopic =
            rewardReport ? RewardedRewardNamesTopic(p) : RewardedPlacementNamesTopic(p);
        // During a match the topic is sent for every placement, elsewhere only for those that name
        // one. With no game manager it is sent as an empty string.
        if (InMatch() || namesTopic) params.emplace_back(param::topic_value, topic);
        if (RewardedPlacementNamesItem(p)) {
            params.emplace_back(param::item, game ? game->currentItemID : std::string());
        }
    } else if (adUnit == interstitialUnitName) {
        const auto p = interstitialPlacementName;
        params.emplace_back(param::placement, GetInterstitialPlacementName(p));
        if (InMatch() || InterstitialPlacementNamesTopic(p)) {
            params.emplace_back(param::topic_value, topic);
        }
        if (p == InterstitialPlacementName::SubmitItem) {
            const auto& selected = Hooks::Get().selectedItemOfType;
            const auto* loader = LoadDataController::instance;
            if (!selected) {
                plat::Log().info("Adverts: no match to name the worn items of the submit advert");
            } else if (loader != nullptr) {
                // Adds one parameter per filter type that has an item selected. For type 3 with
                // item 41 the name is the prefix followed by 3 and the value is the text 41; an
                // item id of 0 means nothing is selected and is skipped.
                for (int typeId : loader->task.filter_types) {
                    const int itemId = selected(typeId);
                    if (itemId == 0) continue;
                    params.emplace_back(param::type_prefix + std::to_string(typeId),
                                        std::to_string(itemId));
                }
            }
        }
    }
}

void AdController::LogAdRequestLoaded(const plat::AdInfo& info, int64_t loadTimeMs) {
    auto params = AdParams(info);
    params.emplace_back(param::is_load, int64_t{1});
    params.emplace_back(param::load_time, loadTimeMs);
    Log(ev::ad_request, params);
}

// The failure callbacks bring no AdInfo, so the event has only the format and platform, without
// network or instance name.
void AdController::LogAdRequestFailed(const std::string& unit, int64_t loadTimeMs) {
    Log(ev::ad_request, {{param::ad_format, unit},
                         {param::ad_platform, kAdPlatform},
                         {param::is_load, int64_t{0}},
                         {param::load_time, loadTimeMs}});
}

void AdController::LogShowFailed(const plat::AdInfo& info) {
    // A failed show is reported only when it comes with a revenue figure, since the event includes
    // that value.
    if (!info.revenue) return;
    auto params = AdParams(info);
    params.emplace_back(param::is_show, int64_t{0});
    params.emplace_back(param::currency, val::USD);
    params.emplace_back(param::value, *info.revenue);
    AddPlacementParams(params, info.ad_unit, false);
    Log(ev::ad_impression, params);
}

// The duration runs from shownAt, the moment the show was requested, so it includes any wait
// before the advert opened.
void AdController::LogAdComplete(const plat::AdInfo& info, DateTime shownAt, const char* endType) {
    auto params = AdParams(info);
    AddPlacementParams(params, info.ad_unit, false);
    params.emplace_back(param::ad_duration, MillisecondsSince(shownAt));
    if (endType != nullptr) params.emplace_back(param::end_type, endType);
    Log(ev::ad_complete, params);
}

void AdController::LogClick(const plat::AdInfo& info) {
    auto params = AdParams(info);
    AddPlacementParams(params, info.ad_unit, false);
    Log(ev::ad_user_click, params);
}

}  // namespace glim
