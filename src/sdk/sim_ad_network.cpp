/*
 * Simulates an advert network: the load and show calls change state at once, while their results
 * are posted to queue_ and reach the listener when Update flushes it. Each slot goes from Idle
 * through Loading to Ready, and showing a full-screen advert puts its slot back to Idle. One such
 * advert can be up at a time, from BeginFullScreen to CloseAdvert. Init has to come first, then
 * enough Update calls for the start delay to run out; until then loads and shows are answered with
 * an error.
 */
#include "sdk/sim_ad_network.h"

#include <algorithm>

#include "platform/json_reading.h"
#include "platform/log.h"

namespace sdk {

using plat::ReadField;

namespace {
// Error codes the network reports; stable so logs can be compared across runs.
constexpr int kNotInitialised = 508;
constexpr int kNoFill = 509;
constexpr int kShowFailed = 520;
constexpr int kAlreadyShowing = 521;
constexpr int kCapped = 524;
}  // namespace

SimAdConfig SimAdConfig::FromJson(const nlohmann::json& s) {
    SimAdConfig c;
    if (!s.is_object()) return c;
    ReadField(s, "network_name", c.network_name);
    ReadField(s, "init_fails", c.init_fails);
    ReadField(s, "init_delay", c.init_delay);
    ReadField(s, "load_delay", c.load_delay);
    ReadField(s, "retry_delay", c.retry_delay);
    ReadField(s, "rewarded_fill", c.rewarded_fill);
    ReadField(s, "interstitial_fill", c.interstitial_fill);
    ReadField(s, "banner_fill", c.banner_fill);
    ReadField(s, "rewarded_show_fails", c.rewarded_show_fails);
    ReadField(s, "interstitial_show_fails", c.interstitial_show_fails);
    ReadField(s, "rewarded_length", c.rewarded_length);
    ReadField(s, "interstitial_length", c.interstitial_length);
    ReadField(s, "cap_window", c.cap_window);
    // A number adds or replaces a unit's revenue and null removes the default, so that unit
    // reports none; a value of another kind leaves the default in place.
    if (s.contains("revenue") && s["revenue"].is_object()) {
        for (const auto& [unit, value] : s["revenue"].items()) {
            if (value.is_number())
                c.revenue[unit] = value.get<double>();
            else if (value.is_null())
                c.revenue.erase(unit);
        }
    }
    if (s.contains("placement_caps") && s["placement_caps"].is_object()) {
        for (const auto& [placement, value] : s["placement_caps"].items()) {
            int cap = 0;
            if (value.is_number_integer() && plat::JsonTo(value, cap))
                c.placement_caps[placement] = cap;
        }
    }
    return c;
}

SimAdNetwork::SimAdNetwork(SimAdConfig config) : config_(std::move(config)) {}

plat::AdInfo SimAdNetwork::Info(const char* unit) const {
    plat::AdInfo info{unit, config_.network_name, std::string("sim_") + unit, std::nullopt};
    if (auto it = config_.revenue.find(unit); it != config_.revenue.end())
        info.revenue = it->second;
    return info;
}

// The listener is looked up when the event runs, not when it is posted, so one set in between
// still receives it; with none set the event is dropped.
void SimAdNetwork::Post(std::function<void(plat::AdMediationListener&)> fn) {
    queue_.Post([this, fn = std::move(fn)] {
        if (listener_) fn(*listener_);
    });
}

void SimAdNetwork::Init(const std::string& app_key, const std::vector<plat::AdUnit>& units) {
    if (init_requested_) {
        plat::Log().warn("Ad network: Init called twice; ignored");
        return;
    }
    app_key_ = app_key;
    units_ = units;
    // Both early returns below leave init_requested_ false, so a later Init call is still
    // accepted. The key and units are stored already, which lets ValidateIntegration report them.
    if (app_key.empty()) {
        plat::Log().warn("Ad network: no application key; adverts stay off");
        return;
    }
    if (config_.init_fails) {
        plat::Log().warn("Ad network: initialisation failing as configured; adverts stay off");
        return;
    }
    init_requested_ = true;
    init_timer_ = config_.init_delay;
}

void SimAdNetwork::ValidateIntegration() {
    auto has = [this](plat::AdUnit u) {
        return std::find(units_.begin(), units_.end(), u) != units_.end();
    };
    plat::Log().info("Ad network integration: application key {}, network {}",
                     app_key_.empty() ? "MISSING" : "present", config_.network_name);
    plat::Log().info("Ad network integration: rewarded_video {}, interstitial {}, banner {}",
                     has(plat::AdUnit::RewardedVideo) ? "ok" : "not started",
                     has(plat::AdUnit::Interstitial) ? "ok" : "not started",
                     has(plat::AdUnit::Banner) ? "ok" : "not started");
}

// While the app is paused, the timers, the advert's elapsed time and now_ stand still, but the
// flush still runs, so events posted by calls made meanwhile go out. It comes last so that events
// from this step are delivered in the same frame.
void SimAdNetwork::Update(double dt) {
    if (!app_paused_) {
        now_ += dt;
        if (init_requested_ && !initialized_) {
            init_timer_ -= dt;
            if (init_timer_ <= 0.0) {
                initialized_ = true;
                Post([](auto& l) { l.OnInitializationCompleted(); });
                if (std::find(units_.begin(), units_.end(), plat::AdUnit::RewardedVideo) !=
                    units_.end()) {
                    // Rewarded video loads by itself; the other units wait for a load call.
                    // FinishLoads below already takes this frame's dt off the new load: with dt
                    // 0.25, init_delay 0.5 and load_delay 1.0, the start ends in update 2 and the
                    // advert is ready in update 5.
                    StartLoad(rewarded_);
                }
            }
        }
        // A negative value means no retry is waiting. Zero still counts as waiting, so a
        // retry_delay of 0 reloads on the next update that moves time. Once below zero the
        // countdown stays there, so it starts one load.
        if (rewarded_retry_ >= 0.0) {
            rewarded_retry_ -= dt;
            if (rewarded_retry_ < 0.0 && rewarded_.state == Slot::Idle) StartLoad(rewarded_);
        }
        FinishLoads(dt);
        if (showing_ != FullScreen::None) {
            showing_elapsed_ += dt;
            // Elapsed time keeps growing while the advert stays open, so reward_granted_ limits it
            // to one reward. An advert closed before showing_length_ is reached earns none.
            if (showing_ == FullScreen::Rewarded && !reward_granted_ &&
                showing_elapsed_ >= showing_length_) {
                reward_granted_ = true;
                const std::string placement = showing_placement_;
                const auto info = Info(plat::kAdUnitRewardedVideo);
                Post([placement, info](auto& l) { l.OnRewardedRewarded(placement, info); });
            }
        }
    }
    queue_.Flush();
}

void SimAdNetwork::FinishLoads(double dt) {
    // Returns true in the update where a load runs out; the branches below then move the slot out
    // of Loading, so it is not reported again.
    auto tick = [dt](Slot& s) {
        if (s.state != Slot::Loading) return false;
        s.timer -= dt;
        return s.timer <= 0.0;
    };
    if (tick(rewarded_)) {
        if (config_.rewarded_fill) {
            rewarded_.state = Slot::Ready;
            Post([info = Info(plat::kAdUnitRewardedVideo)](auto& l) {
                l.OnRewardedAvailable(info);
            });
        } else {
            rewarded_.state = Slot::Idle;
            // Of the three slots, only the rewarded one tries again by itself; the others stay
            // Idle until the game asks.
            rewarded_retry_ = config_.retry_delay;
            Post([](auto& l) { l.OnRewardedLoadFailed({kNoFill, "No fill"}); });
        }
    }
    if (tick(interstitial_)) {
        if (config_.interstitial_fill) {
            interstitial_.state = Slot::Ready;
            Post(
                [info = Info(plat::kAdUnitInterstitial)](auto& l) { l.OnInterstitialReady(info); });
        } else {
            interstitial_.state = Slot::Idle;
            Post([](auto& l) { l.OnInterstitialLoadFailed({kNoFill, "No fill"}); });
        }
    }
    if (tick(banner_)) {
        if (config_.banner_fill) {
            banner_.state = Slot::Ready;
            Post([info = Info(plat::kAdUnitBanner)](auto& l) { l.OnBannerLoaded(info); });
            if (banner_visible_) Impression(plat::kAdUnitBanner, "");
        } else {
            banner_.state = Slot::Idle;
            Post([](auto& l) { l.OnBannerLoadFailed({kNoFill, "No fill"}); });
        }
    }
}

void SimAdNetwork::Impression(const char* unit, const std::string& placement) {
    const auto info = Info(unit);
    plat::ImpressionData data{info.ad_unit, info.ad_network, info.instance_name, placement,
                              info.revenue};
    Post([data](auto& l) { l.OnImpressionDataReady(data); });
}

// The checks run before the slot is touched, so a refused call leaves a ready advert in place.
// After them the advert is used up, and the listener hears Unavailable first, then either
// ShowFailed or Opened and the impression.
void SimAdNetwork::ShowRewardedVideo(const std::string& placement) {
    const auto info = Info(plat::kAdUnitRewardedVideo);
    auto fail = [&](int code, std::string message) {
        Post([code, message, info](auto& l) { l.OnRewardedShowFailed({code, message}, info); });
    };
    if (!initialized_) return fail(kNotInitialised, "Not initialised");
    if (showing_ != FullScreen::None) return fail(kAlreadyShowing, "Another advert is showing");
    if (rewarded_.state != Slot::Ready) return fail(kNoFill, "No ads to show");
    rewarded_.state = Slot::Idle;
    Post([](auto& l) { l.OnRewardedUnavailable(); });
    if (config_.rewarded_show_fails) {
        fail(kShowFailed, "Show failed");
        // No advert opened, so there will be no CloseAdvert to start the next load.
        StartLoad(rewarded_);
        return;
    }
    BeginFullScreen(FullScreen::Rewarded, placement, config_.rewarded_length);
    Post([info](auto& l) { l.OnRewardedOpened(info); });
    Impression(plat::kAdUnitRewardedVideo, placement);
}

void SimAdNetwork::LoadInterstitial() {
    if (!initialized_) {
        Post([](auto& l) { l.OnInterstitialLoadFailed({kNotInitialised, "Not initialised"}); });
        return;
    }
    // A repeated request neither restarts a running load nor discards a ready advert.
    if (interstitial_.state == Slot::Idle) StartLoad(interstitial_);
}

bool SimAdNetwork::IsInterstitialPlacementCapped(const std::string& placement) const {
    const auto cap = config_.placement_caps.find(placement);
    if (cap == config_.placement_caps.end()) return false;
    const auto shows = interstitial_shows_.find(placement);
    // With no shows recorded yet, a cap of 0 or less already blocks the placement.
    if (shows == interstitial_shows_.end()) return cap->second <= 0;
    // With a cap of 2, a window of 3600 and shows at 100 and 2000, both count at time 3000 and the
    // placement is capped. At 3700 the limit is 100, the first show is no longer later than it,
    // and 1 is below the cap.
    const double since = now_ - config_.cap_window;
    const auto recent = std::count_if(shows->second.begin(), shows->second.end(),
                                      [since](double t) { return t > since; });
    return recent >= cap->second;
}

void SimAdNetwork::ShowInterstitial(const std::string& placement) {
    const auto info = Info(plat::kAdUnitInterstitial);
    auto fail = [&](int code, std::string message) {
        Post([code, message, info](auto& l) { l.OnInterstitialShowFailed({code, message}, info); });
    };
    if (!initialized_) return fail(kNotInitialised, "Not initialised");
    if (showing_ != FullScreen::None) return fail(kAlreadyShowing, "Another advert is showing");
    if (interstitial_.state != Slot::Ready) return fail(kNoFill, "No ads to show");
    // Tested while the slot is still Ready, so the loaded advert is kept for another placement.
    if (IsInterstitialPlacementCapped(placement)) {
        return fail(kCapped, "Placement '" + placement + "' is capped");
    }
    interstitial_.state = Slot::Idle;
    // Fails after the advert is used up but before the show is recorded, so it does not count
    // towards the cap. Unlike rewarded video, no new load starts.
    if (config_.interstitial_show_fails) return fail(kShowFailed, "Show failed");
    interstitial_shows_[placement].push_back(now_);
    BeginFullScreen(FullScreen::Interstitial, placement, config_.interstitial_length);
    Post([info](auto& l) { l.OnInterstitialOpened(info); });
    Post([info](auto& l) { l.OnInterstitialShown(info); });
    Impression(plat::kAdUnitInterstitial, placement);
}

void SimAdNetwork::LoadBanner(plat::BannerSize, plat::BannerPosition position) {
    if (!initialized_) {
        Post([](auto& l) { l.OnBannerLoadFailed({kNotInitialised, "Not initialised"}); });
        return;
    }
    banner_position_ = position;
    banner_visible_ = true;
    // A load already running keeps its timer and just takes the new position. A Ready banner goes
    // back to Loading and is not visible while it loads.
    if (banner_.state != Slot::Loading) StartLoad(banner_);
}

void SimAdNetwork::DisplayBanner() {
    banner_visible_ = true;
}
void SimAdNetwork::HideBanner() {
    banner_visible_ = false;
}

void SimAdNetwork::DestroyBanner() {
    banner_ = Slot{};
    banner_visible_ = true;
}

void SimAdNetwork::ClickBanner() {
    if (!BannerVisible()) return;
    // The click opens the advertiser's page over the game, which the player then dismisses.
    const auto info = Info(plat::kAdUnitBanner);
    Post([info](auto& l) { l.OnBannerClicked(info); });
    Post([info](auto& l) { l.OnBannerScreenPresented(info); });
    Post([info](auto& l) { l.OnBannerScreenDismissed(info); });
}

double SimAdNetwork::RemainingSeconds() const {
    if (showing_ == FullScreen::None) return 0.0;
    return std::max(0.0, showing_length_ - showing_elapsed_);
}

void SimAdNetwork::BeginFullScreen(FullScreen kind, const std::string& placement, double length) {
    showing_ = kind;
    showing_placement_ = placement;
    showing_length_ = length;
    showing_elapsed_ = 0.0;
    reward_granted_ = false;
    // game_paused_ records that this advert did the pausing. EndFullScreen tests it rather than
    // the option, so game time resumes even if the option is switched off meanwhile. The handler
    // is called at once, not through queue_.
    if (pause_game_option_) {
        game_paused_ = true;
        if (pause_handler_) pause_handler_(true);
    }
}

void SimAdNetwork::EndFullScreen() {
    showing_ = FullScreen::None;
    showing_placement_.clear();
    if (game_paused_) {
        game_paused_ = false;
        if (pause_handler_) pause_handler_(false);
    }
}

void SimAdNetwork::CloseAdvert() {
    const FullScreen kind = showing_;
    if (kind == FullScreen::None) return;
    EndFullScreen();
    if (kind == FullScreen::Rewarded) {
        Post([info = Info(plat::kAdUnitRewardedVideo)](auto& l) { l.OnRewardedClosed(info); });
        // The next rewarded advert is loaded right away; an interstitial waits for
        // LoadInterstitial.
        StartLoad(rewarded_);
    } else {
        Post([info = Info(plat::kAdUnitInterstitial)](auto& l) { l.OnInterstitialClosed(info); });
    }
}

void SimAdNetwork::ClickAdvert() {
    if (showing_ == FullScreen::Rewarded) {
        Post([p = showing_placement_, info = Info(plat::kAdUnitRewardedVideo)](auto& l) {
            l.OnRewardedClicked(p, info);
        });
    } else if (showing_ == FullScreen::Interstitial) {
        Post([info = Info(plat::kAdUnitInterstitial)](auto& l) { l.OnInterstitialClicked(info); });
    }
}

}  // namespace sdk
