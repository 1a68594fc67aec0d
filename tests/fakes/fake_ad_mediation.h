#pragma once
// An ad mediation service that records every call and lets the test play the network's part:
// set what is available, then raise events on the registered listener.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ad_mediation.h"

namespace plat {

class FakeAdMediation : public plat::AdMediation {
  public:
    // What the test makes the service answer.
    bool rewarded_available = false;
    bool interstitial_ready = false;
    std::set<std::string> capped_placements;

    // What the game did.
    AdMediationListener* listener = nullptr;
    std::string app_key;
    std::vector<AdUnit> units;
    int init_calls = 0;
    int validate_calls = 0;
    bool pause_game = false;
    std::vector<bool> application_pauses;
    std::vector<bool> personalised;               // every consent the game passed on
    std::vector<std::string> rewarded_shows;      // placement texts
    std::vector<std::string> interstitial_shows;  // placement texts
    int interstitial_loads = 0;
    int banner_loads = 0;
    BannerPosition banner_position = BannerPosition::Bottom;
    bool banner_displayed = false;
    int banner_hides = 0;
    int banner_destroys = 0;

    void SetListener(AdMediationListener* l) override { listener = l; }
    void Init(const std::string& key, const std::vector<AdUnit>& u) override {
        app_key = key;
        units = u;
        ++init_calls;
    }
    void ValidateIntegration() override { ++validate_calls; }
    void SetPauseGame(bool pause) override { pause_game = pause; }
    void OnApplicationPause(bool paused) override { application_pauses.push_back(paused); }
    void SetConsent(bool is_personalised) override { personalised.push_back(is_personalised); }
    bool IsRewardedVideoAvailable() const override { return rewarded_available; }
    void ShowRewardedVideo(const std::string& placement) override {
        rewarded_shows.push_back(placement);
    }
    void LoadInterstitial() override { ++interstitial_loads; }
    bool IsInterstitialReady() const override { return interstitial_ready; }
    bool IsInterstitialPlacementCapped(const std::string& placement) const override {
        return capped_placements.count(placement) > 0;
    }
    void ShowInterstitial(const std::string& placement) override {
        interstitial_shows.push_back(placement);
    }
    void LoadBanner(BannerSize, BannerPosition position) override {
        ++banner_loads;
        banner_position = position;
        banner_displayed = true;
    }
    void DisplayBanner() override { banner_displayed = true; }
    void HideBanner() override {
        banner_displayed = false;
        ++banner_hides;
    }
    void DestroyBanner() override {
        banner_displayed = false;
        ++banner_destroys;
    }

    // Advert details for raising events.
    static AdInfo Info(const std::string& unit, std::optional<double> revenue = 0.01) {
        return AdInfo{unit, "FakeNetwork", "fake_instance", revenue};
    }
};

}  // namespace plat
