#pragma once
// The ad mediation service: rewarded, interstitial and banner adverts. Every event is delivered
// on the main thread (from the service's per-frame update), never from inside a call.
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The three ad units the game starts the service with.
enum class AdUnit { RewardedVideo, Interstitial, Banner };

// The unit texts the service reports as an advert's format.
inline constexpr const char* kAdUnitRewardedVideo = "rewarded_video";
inline constexpr const char* kAdUnitInterstitial = "interstitial";
inline constexpr const char* kAdUnitBanner = "banner";

enum class BannerSize { Banner };  // the standard 320 x 50 dp strip
enum class BannerPosition { Bottom, Top };

// What the service tells about the advert an event concerns.
struct AdInfo {
    std::string ad_unit;            // "rewarded_video", "interstitial" or "banner"
    std::string ad_network;         // the network that served the advert
    std::string instance_name;      // the network's instance (line item) name
    std::optional<double> revenue;  // US dollars; absent when the network does not tell
};

struct AdError {
    int code = 0;
    std::string message;
};

// One impression as reported for revenue accounting.
struct ImpressionData {
    std::string ad_unit;
    std::string ad_network;
    std::string instance_name;
    std::string placement;
    std::optional<double> revenue;
};

// Receives the service's events; every method has an empty default so a listener picks
// only the events it needs.
class AdMediationListener {
  public:
    virtual ~AdMediationListener() = default;

    virtual void OnInitializationCompleted() {}

    virtual void OnRewardedOpened(const AdInfo&) {}
    virtual void OnRewardedClosed(const AdInfo&) {}
    virtual void OnRewardedLoadFailed(const AdError&) {}
    virtual void OnRewardedAvailable(const AdInfo&) {}
    virtual void OnRewardedUnavailable() {}
    virtual void OnRewardedShowFailed(const AdError&, const AdInfo&) {}
    virtual void OnRewardedRewarded(const std::string& /*placement*/, const AdInfo&) {}
    virtual void OnRewardedClicked(const std::string& /*placement*/, const AdInfo&) {}

    virtual void OnInterstitialReady(const AdInfo&) {}
    virtual void OnInterstitialLoadFailed(const AdError&) {}
    virtual void OnInterstitialOpened(const AdInfo&) {}
    virtual void OnInterstitialClicked(const AdInfo&) {}
    virtual void OnInterstitialShown(const AdInfo&) {}
    virtual void OnInterstitialShowFailed(const AdError&, const AdInfo&) {}
    virtual void OnInterstitialClosed(const AdInfo&) {}

    virtual void OnBannerLoaded(const AdInfo&) {}
    virtual void OnBannerLoadFailed(const AdError&) {}
    virtual void OnBannerClicked(const AdInfo&) {}
    virtual void OnBannerScreenPresented(const AdInfo&) {}
    virtual void OnBannerScreenDismissed(const AdInfo&) {}
    virtual void OnBannerLeftApplication(const AdInfo&) {}

    virtual void OnImpressionDataReady(const ImpressionData&) {}
};

class AdMediation {
  public:
    virtual ~AdMediation() = default;

    // The listener stays registered until replaced (nullptr detaches it).
    virtual void SetListener(AdMediationListener* listener) = 0;

    // Starts the service; OnInitializationCompleted follows once it is ready.
    virtual void Init(const std::string& app_key, const std::vector<AdUnit>& units) = 0;
    // Logs whether the integration is sound (keys, units); purely diagnostic.
    virtual void ValidateIntegration() = 0;
    // While on, game time stands still while a full-screen advert shows.
    virtual void SetPauseGame(bool pause) = 0;
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;
    // Whether the player's consent allows personalised adverts (they are until told otherwise).
    virtual void SetConsent(bool personalised) { (void)personalised; }

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // The service's frequency cap for this placement text is reached.
    virtual bool IsInterstitialPlacementCapped(const std::string& placement) const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

}  // namespace plat
