#pragma once
// The consent service: decides whether the player must be asked for privacy consent and shows
// the form. Completions are delivered on the main thread, never from inside the call.
#include <functional>
#include <optional>
#include <string>

namespace plat {

struct ConsentError {
    int code = 0;
    std::string message;
};

// Completion of an operation that may fail: nullopt when it went well.
using ConsentCallback = std::function<void(const std::optional<ConsentError>&)>;

struct ConsentRequestParameters {
    bool tag_for_under_age_of_consent = false;
};

// Whether the privacy-options entry point must be offered; "required" is 2.
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };

class Consent {
  public:
    virtual ~Consent() = default;

    // Refreshes what the service knows about the player's consent (region, earlier answers).
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                          ConsentCallback on_done) = 0;
    // Adverts may be requested now (consent given or not needed).
    virtual bool CanRequestAds() const = 0;
    // The player's answer lets adverts be chosen for them.
    virtual bool PersonalisedAdsAllowed() const { return CanRequestAds(); }
    // Loads and shows the consent form when the player must answer it; on_done runs when it is
    // dismissed, or at once (next update) when no form is needed.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback on_done) = 0;
    virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
    // Shows the privacy-options form; on_done runs when it is dismissed.
    virtual void ShowPrivacyOptionsForm(ConsentCallback on_done) = 0;
};

}  // namespace plat
