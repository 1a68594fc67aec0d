#pragma once
// The built-in advert network: rewarded, interstitial and banner units with fill, load delay,
// show failures, per-placement caps, advert lengths and revenue taken from the "ads" settings.
// Time moves only through Update (the frame's unscaled duration); events go out from there.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_mediation.h"
#include "sdk/main_thread_queue.h"

namespace sdk {

struct SimAdConfig {
    std::string network_name = "GlimmoraSim";
    bool init_fails = false;  // the network never finishes starting
    double init_delay = 0.5;
    double load_delay = 1.0;    // seconds from a load request to ready (or failure)
    double retry_delay = 10.0;  // a rewarded load that found no fill retries after this
    bool rewarded_fill = true;
    bool interstitial_fill = true;
    bool banner_fill = true;
    bool rewarded_show_fails = false;
    bool interstitial_show_fails = false;
    double rewarded_length = 15.0;  // seconds until a rewarded advert has earned its reward
    double interstitial_length = 5.0;
    // Revenue per impression in US dollars by ad unit text; a unit left out reports none.
    std::map<std::string, double> revenue = {{plat::kAdUnitRewardedVideo, 0.012},
                                             {plat::kAdUnitInterstitial, 0.006},
                                             {plat::kAdUnitBanner, 0.0004}};
    // Interstitial shows allowed per placement text within cap_window seconds.
    std::map<std::string, int> placement_caps;
    double cap_window = 3600.0;

    // Reads the "ads" settings section; absent or mistyped values keep their defaults.
    static SimAdConfig FromJson(const nlohmann::json& section);
};

class SimAdNetwork : public plat::AdMediation {
  public:
    enum class FullScreen { None, Rewarded, Interstitial };

    explicit SimAdNetwork(SimAdConfig config);

    // plat::AdMediation
    void SetListener(plat::AdMediationListener* listener) override { listener_ = listener; }
    void Init(const std::string& app_key, const std::vector<plat::AdUnit>& units) override;
    void ValidateIntegration() override;
    void SetPauseGame(bool pause) override { pause_game_option_ = pause; }
    void OnApplicationPause(bool paused) override { app_paused_ = paused; }
    void SetConsent(bool personalised) override { personalised_ = personalised; }
    bool IsRewardedVideoAvailable() const override { return rewarded_.state == Slot::Ready; }
    void ShowRewardedVideo(const std::string& placement) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitial_.state == Slot::Ready; }
    bool IsInterstitialPlacementCapped(const std::string& placement) const override;
    void ShowInterstitial(const std::string& placement) override;
    void LoadBanner(plat::BannerSize size, plat::BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    // Once per frame with the frame's real (unscaled) duration: timers, then events.
    void Update(double dt);

    // Called with true when a full-screen advert starts and false when it ends, while the
    // pause-the-game option is on; the wiring stops game time with it.
    void SetGamePauseHandler(std::function<void(bool)> handler) {
        pause_handler_ = std::move(handler);
    }

    // What the panels draw and the taps they report.
    FullScreen Showing() const { return showing_; }
    double RemainingSeconds() const;  // countdown of the advert on screen, 0 when done
    const std::string& ShowingPlacement() const { return showing_placement_; }
    void CloseAdvert();  // the close button
    void ClickAdvert();  // a tap on the advert itself
    bool BannerVisible() const { return banner_.state == Slot::Ready && banner_visible_; }
    plat::BannerPosition BannerPlacement() const { return banner_position_; }
    void ClickBanner();

    bool Initialized() const { return initialized_; }
    // The adverts shown are chosen for the player (consent given).
    bool Personalised() const { return personalised_; }
    const std::string& NetworkName() const { return config_.network_name; }

  private:
    struct Slot {
        enum State { Idle, Loading, Ready } state = Idle;
        double timer = 0.0;  // until the load ends
    };

    plat::AdInfo Info(const char* unit) const;
    void Post(std::function<void(plat::AdMediationListener&)> fn);
    void StartLoad(Slot& slot) {
        slot.state = Slot::Loading;
        slot.timer = config_.load_delay;
    }
    void FinishLoads(double dt);
    void Impression(const char* unit, const std::string& placement);
    void BeginFullScreen(FullScreen kind, const std::string& placement, double length);
    void EndFullScreen();

    SimAdConfig config_;
    plat::AdMediationListener* listener_ = nullptr;
    MainThreadQueue queue_;
    std::function<void(bool)> pause_handler_;

    std::string app_key_;
    std::vector<plat::AdUnit> units_;
    bool init_requested_ = false;
    bool initialized_ = false;
    double init_timer_ = 0.0;
    bool pause_game_option_ = false;
    bool app_paused_ = false;
    bool personalised_ = true;
    double now_ = 0.0;  // seconds of updates so far (caps are counted on it)

    Slot rewarded_, interstitial_, banner_;
    double rewarded_retry_ = -1.0;
    bool banner_visible_ = true;
    plat::BannerPosition banner_position_ = plat::BannerPosition::Bottom;

    FullScreen showing_ = FullScreen::None;
    std::string showing_placement_;
    double showing_length_ = 0.0;
    double showing_elapsed_ = 0.0;
    bool reward_granted_ = false;
    bool game_paused_ = false;  // this advert stopped game time
    std::map<std::string, std::vector<double>> interstitial_shows_;  // placement -> show times
};

}  // namespace sdk
